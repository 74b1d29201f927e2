#include "backend/KeysymTable.h"

namespace platform {

namespace {

// Keysym values, as the X protocol and xkbcommon number them.
enum : Keysym {
    kSpace = 0x0020,
    kApostrophe = 0x0027,
    kComma = 0x002c,
    kMinus = 0x002d,
    kPeriod = 0x002e,
    kSlash = 0x002f,
    kDigit0 = 0x0030,
    kDigit9 = 0x0039,
    kSemicolon = 0x003b,
    kLess = 0x003c,
    kEqual = 0x003d,
    kUpperA = 0x0041,
    kUpperZ = 0x005a,
    kBracketLeft = 0x005b,
    kBackslash = 0x005c,
    kBracketRight = 0x005d,
    kGrave = 0x0060,
    kLowerA = 0x0061,
    kLowerZ = 0x007a,
    kIsoLevel3Shift = 0xfe03,
    kIsoLeftTab = 0xfe20,
    kBackSpace = 0xff08,
    kTab = 0xff09,
    kClear = 0xff0b,
    kReturn = 0xff0d,
    kPause = 0xff13,
    kScrollLock = 0xff14,
    kEscape = 0xff1b,
    kHome = 0xff50,
    kLeft = 0xff51,
    kUp = 0xff52,
    kRight = 0xff53,
    kDown = 0xff54,
    kPrior = 0xff55,
    kNext = 0xff56,
    kEnd = 0xff57,
    kPrint = 0xff61,
    kInsert = 0xff63,
    kMenu = 0xff67,
    kHelp = 0xff6a,
    kNumLock = 0xff7f,
    kKpSpace = 0xff80,
    kKpTab = 0xff89,
    kKpEnter = 0xff8d,
    kKpHome = 0xff95,
    kKpLeft = 0xff96,
    kKpUp = 0xff97,
    kKpRight = 0xff98,
    kKpDown = 0xff99,
    kKpPrior = 0xff9a,
    kKpNext = 0xff9b,
    kKpEnd = 0xff9c,
    kKpBegin = 0xff9d,
    kKpInsert = 0xff9e,
    kKpDelete = 0xff9f,
    kKpMultiply = 0xffaa,
    kKpAdd = 0xffab,
    kKpSeparator = 0xffac,
    kKpSubtract = 0xffad,
    kKpDecimal = 0xffae,
    kKpDivide = 0xffaf,
    kKp0 = 0xffb0,
    kKp9 = 0xffb9,
    kF1 = 0xffbe,
    kF24 = 0xffd5,
    kShiftL = 0xffe1,
    kShiftR = 0xffe2,
    kControlL = 0xffe3,
    kControlR = 0xffe4,
    kCapsLock = 0xffe5,
    kMetaL = 0xffe7,
    kMetaR = 0xffe8,
    kAltL = 0xffe9,
    kAltR = 0xffea,
    kSuperL = 0xffeb,
    kSuperR = 0xffec,
    kDelete = 0xffff,
};

UINT KeypadVirtualKey(Keysym keysym) {
    if (keysym >= kKp0 && keysym <= kKp9) return VK_NUMPAD0 + (keysym - kKp0);
    switch (keysym) {
        case kKpHome:
            return VK_HOME;
        case kKpEnd:
            return VK_END;
        case kKpPrior:
            return VK_PRIOR;
        case kKpNext:
            return VK_NEXT;
        case kKpLeft:
            return VK_LEFT;
        case kKpUp:
            return VK_UP;
        case kKpRight:
            return VK_RIGHT;
        case kKpDown:
            return VK_DOWN;
        case kKpInsert:
            return VK_INSERT;
        case kKpDelete:
            return VK_DELETE;
        case kKpBegin:
            return VK_CLEAR;
        case kKpEnter:
            return VK_RETURN;
        case kKpSpace:
            return VK_SPACE;
        case kKpTab:
            return VK_TAB;
        case kKpMultiply:
            return VK_MULTIPLY;
        case kKpAdd:
            return VK_ADD;
        case kKpSeparator:
            return VK_SEPARATOR;
        case kKpSubtract:
            return VK_SUBTRACT;
        case kKpDecimal:
            return VK_DECIMAL;
        case kKpDivide:
            return VK_DIVIDE;
        default:
            return NIMBOLUX_VK_UNMAPPED;
    }
}

UINT PunctuationVirtualKey(Keysym keysym) {
    switch (keysym) {
        case kSemicolon:
            return VK_OEM_1;
        case kEqual:
            return VK_OEM_PLUS;
        case kComma:
            return VK_OEM_COMMA;
        case kMinus:
            return VK_OEM_MINUS;
        case kPeriod:
            return VK_OEM_PERIOD;
        case kSlash:
            return VK_OEM_2;
        case kGrave:
            return VK_OEM_3;
        case kBracketLeft:
            return VK_OEM_4;
        case kBackslash:
            return VK_OEM_5;
        case kBracketRight:
            return VK_OEM_6;
        case kApostrophe:
            return VK_OEM_7;
        case kLess:
            return VK_OEM_102;
        default:
            return NIMBOLUX_VK_UNMAPPED;
    }
}

UINT FunctionVirtualKey(Keysym keysym) {
    switch (keysym) {
        case kBackSpace:
            return VK_BACK;
        case kTab:
        case kIsoLeftTab:
            return VK_TAB;
        case kClear:
            return VK_CLEAR;
        case kReturn:
            return VK_RETURN;
        case kPause:
            return VK_PAUSE;
        case kEscape:
            return VK_ESCAPE;
        case kSpace:
            return VK_SPACE;
        case kPrior:
            return VK_PRIOR;
        case kNext:
            return VK_NEXT;
        case kEnd:
            return VK_END;
        case kHome:
            return VK_HOME;
        case kLeft:
            return VK_LEFT;
        case kUp:
            return VK_UP;
        case kRight:
            return VK_RIGHT;
        case kDown:
            return VK_DOWN;
        case kPrint:
            return VK_SNAPSHOT;
        case kInsert:
            return VK_INSERT;
        case kDelete:
            return VK_DELETE;
        case kHelp:
            return VK_HELP;
        case kShiftL:
        case kShiftR:
            return VK_SHIFT;
        case kControlL:
        case kControlR:
            return VK_CONTROL;
        case kAltL:
        case kAltR:
        case kMetaL:
        case kMetaR:
        case kIsoLevel3Shift:
            return VK_MENU;
        case kCapsLock:
            return VK_CAPITAL;
        case kNumLock:
            return VK_NUMLOCK;
        case kScrollLock:
            return VK_SCROLL;
        case kSuperL:
            return VK_LWIN;
        case kSuperR:
            return VK_RWIN;
        case kMenu:
            return VK_APPS;
        default:
            return NIMBOLUX_VK_UNMAPPED;
    }
}

}  // namespace

UINT VirtualKeyFromKeysym(Keysym keysym) {
    if (keysym >= kLowerA && keysym <= kLowerZ) return 'A' + (keysym - kLowerA);
    if (keysym >= kUpperA && keysym <= kUpperZ) return 'A' + (keysym - kUpperA);
    if (keysym >= kDigit0 && keysym <= kDigit9) return '0' + (keysym - kDigit0);
    if (keysym >= kF1 && keysym <= kF24) return VK_F1 + (keysym - kF1);
    if (IsKeypadKeysym(keysym)) return KeypadVirtualKey(keysym);
    const UINT punctuation = PunctuationVirtualKey(keysym);
    if (punctuation != NIMBOLUX_VK_UNMAPPED) return punctuation;
    return FunctionVirtualKey(keysym);
}

}  // namespace platform
