#include "signal/main_lamps.h"

#include <initializer_list>

namespace lumitrak {
namespace {

void lightOrFlash(Shape& lamp, FlashMode& flash, int code) {
    switch (code) {
    case LampSteady:
        lamp.visible = true;
        break;
    case LampFast:
        flash = fmFast;
        break;
    case LampSlow:
        flash = fmSlow;
        break;
    default:
        break;
    }
}

void lightIfSteady(Shape& lamp, int code) {
    if (code == LampSteady) {
        lamp.visible = true;
    }
}

void disableIfFlagged(bool& enabled, int flag) {
    if (flag == 1) {
        enabled = false;
    }
}

} // namespace

void SetMainLamps(Panel& panel, int s1, int s2, int s3, int s4, int s5, int s6, int s7, int s8,
                  int c1, int c2, int c3, int c4, int c5, int c6, int c7, int c8) {
    panel.FlashS1 = fmNone;
    panel.FlashS2 = fmNone;
    panel.FlashS4 = fmNone;

    for (Shape* lamp :
         {&panel.s1, &panel.s2, &panel.s3, &panel.s4, &panel.s5, &panel.s6, &panel.s7, &panel.s8}) {
        lamp->visible = false;
    }
    for (bool* enabled :
         {&panel.c1.enabled, &panel.c2.enabled, &panel.c3.enabled, &panel.c4.enabled,
          &panel.c5.enabled, &panel.c6.enabled, &panel.c7.enabled, &panel.c8.enabled}) {
        *enabled = true;
    }

    lightOrFlash(panel.s1, panel.FlashS1, s1);
    lightOrFlash(panel.s2, panel.FlashS2, s2);
    lightIfSteady(panel.s3, s3);
    lightOrFlash(panel.s4, panel.FlashS4, s4);
    lightIfSteady(panel.s5, s5);
    lightIfSteady(panel.s6, s6);
    lightIfSteady(panel.s7, s7);
    lightIfSteady(panel.s8, s8);

    disableIfFlagged(panel.c1.enabled, c1);
    disableIfFlagged(panel.c2.enabled, c2);
    disableIfFlagged(panel.c3.enabled, c3);
    disableIfFlagged(panel.c4.enabled, c4);
    disableIfFlagged(panel.c5.enabled, c5);
    disableIfFlagged(panel.c6.enabled, c6);
    disableIfFlagged(panel.c7.enabled, c7);
    disableIfFlagged(panel.c8.enabled, c8);
}

} // namespace lumitrak
