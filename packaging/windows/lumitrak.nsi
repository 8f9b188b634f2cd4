; The Windows edition's installer: for the current user alone, with no administrator's
; rights, into %LOCALAPPDATA%\Programs\Lumitrak, with an entry in the Start menu and an
; uninstaller that Windows lists among the installed programs. /S installs silently.
; Given by scripts/package-windows.sh: VERSION, STAGE (the folder with the files to
; install) and OUTFILE.
; 64-bit, as the program is: it runs where the program does, with no 32-bit layer.
Target amd64-unicode
SetCompressor /SOLID lzma
!include "MUI2.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Lumitrak"

Name "Lumitrak ${VERSION}"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Lumitrak"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Lumitrak ${VERSION}"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1029 "ProductName" "Lumitrak"
VIAddVersionKey /LANG=1029 "FileDescription" "Instalace programu Lumitrak"
VIAddVersionKey /LANG=1029 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1029 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1029 "LegalCopyright" "Licence MIT"

!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\lumitrak.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Spustit Lumitrak"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Czech"

Section "Lumitrak"
    SetShellVarContext current
    SetOutPath "$INSTDIR"
    File "${STAGE}\lumitrak.exe"
    File "${STAGE}\LICENSE.txt"
    File "${STAGE}\LICENSE-Lato.txt"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\Lumitrak.lnk" "$INSTDIR\lumitrak.exe" "" \
        "$INSTDIR\lumitrak.exe" 0 SW_SHOWNORMAL "" "Simulátor rychlostní návěstní soustavy"

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Lumitrak"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\lumitrak.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    SetShellVarContext current
    Delete "$SMPROGRAMS\Lumitrak.lnk"
    Delete "$INSTDIR\lumitrak.exe"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\LICENSE-Lato.txt"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
