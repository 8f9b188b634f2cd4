"""The command a newcomer runs first, as they run it: `bash scripts/run.sh` builds the
program with the release preset and starts it, and its main window must come up on the X
server (tests/common/with_x_server.sh). It is then closed as a window manager closes a
window (WM_DELETE_WINDOW), and the program must end by itself with status 0.

    run_script.py SOURCE_DIR
"""
import os
import subprocess
import sys
import time

from Xlib import X, Xatom, display, protocol

CAPTION = "Simulátor rychlostní návěstní soustavy"


def shown_main_window(x, pid):
    """The process's shown top-level window with the main window's caption, or None."""
    net_wm_pid = x.intern_atom("_NET_WM_PID")
    net_wm_name = x.intern_atom("_NET_WM_NAME")
    utf8 = x.intern_atom("UTF8_STRING")
    for window in x.screen().root.query_tree().children:
        try:
            owner = window.get_full_property(net_wm_pid, Xatom.CARDINAL)
            if owner is None or list(owner.value) != [pid]:
                continue
            if window.get_attributes().map_state != X.IsViewable:
                continue
            name = window.get_full_property(net_wm_name, utf8)
        except Exception:  # the window went away while it was read
            continue
        if name is not None and name.value.decode("utf-8") == CAPTION:
            return window
    return None


def main():
    source_dir = sys.argv[1]
    # The script ends in exec: once the build is done, this process is the program.
    # As from a desktop's terminal: on the X server, not on the tests' offscreen platform.
    environment = {name: value for name, value in os.environ.items()
                   if name != "QT_QPA_PLATFORM"}
    program = subprocess.Popen(["bash", "scripts/run.sh"], cwd=source_dir,
                               stdin=subprocess.DEVNULL, env=environment)
    x = display.Display()
    window = None
    # Waits while the script builds; the build's own failure ends the process.
    while program.poll() is None:
        window = shown_main_window(x, program.pid)
        if window is not None:
            break
        time.sleep(0.1)
    if window is None:
        print("FAIL: scripts/run.sh ended with status %d and no main window was shown"
              % program.returncode)
        return 1
    print("main window 0x%x shown by process %d" % (window.id, program.pid))

    wm_protocols = x.intern_atom("WM_PROTOCOLS")
    wm_delete = x.intern_atom("WM_DELETE_WINDOW")
    window.send_event(protocol.event.ClientMessage(
        window=window, client_type=wm_protocols,
        data=(32, [wm_delete, X.CurrentTime, 0, 0, 0])))
    x.sync()
    x.close()
    try:
        status = program.wait(timeout=60)
    except subprocess.TimeoutExpired:
        program.kill()
        print("FAIL: the program did not end after its main window was closed")
        return 1
    if status != 0:
        print("FAIL: the program ended with status %d, not 0" % status)
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
