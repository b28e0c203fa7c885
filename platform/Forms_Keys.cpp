// Qt keys and modifiers as the window system's virtual key codes and shift states.
#include "Forms.h"

namespace plat {

// Tries the keypad codes first, then the contiguous ranges (letters, digits, function keys), then
// Cyrillic letters, and last a table of single keys. The order matters because one Qt key can have
// two codes: Key_5 is VK_NUMPAD0 + 5 = 101 on the keypad but '5' = 53 elsewhere.
int VirtualKeyFromQtKey(int qtKey, bool keypad)
{
    if (keypad) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return VK_NUMPAD0 + (qtKey - Qt::Key_0);
        switch (qtKey) {
        case Qt::Key_Asterisk: return VK_MULTIPLY;
        case Qt::Key_Plus: return VK_ADD;
        case Qt::Key_Minus: return VK_SUBTRACT;
        case Qt::Key_Period:
        case Qt::Key_Comma: return VK_DECIMAL;
        case Qt::Key_Slash: return VK_DIVIDE;
        case Qt::Key_Enter: return VK_RETURN;
        // Other keypad keys, such as Home or the arrows, fall through and get the same code as
        // their main-keyboard twins.
        default: break;
        }
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return '0' + (qtKey - Qt::Key_0);
    // Relies on both enumerations being contiguous: F24 gives 0x70 + 23 = 0x87, which is VK_F24.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return VK_F1 + (qtKey - Qt::Key_F1);
    // Cyrillic letters arrive as their Unicode keys on a Russian layout; the
    // virtual key is the Latin key at the same place.
    static const char cyrillic[] = "F<DULT;PBQRKVYJGHCNEA{WXIO}SM\">Z";
    // Folds the lowercase letters onto the uppercase block, so the table needs only 32 entries.
    if (qtKey >= 0x0430 && qtKey <= 0x044F)
        qtKey -= 0x20;
    if (qtKey >= 0x0410 && qtKey <= 0x042F) {
        // The table is in Unicode order, one character per letter, so the range check above keeps
        // the index within 0 to 31. U+0424 has index 20 and gives 'A'.
        const char c = cyrillic[qtKey - 0x0410];
        if (c >= 'A' && c <= 'Z')
            return c;
        // Punctuation in the table only marks a key and must be translated: returned as it stands,
        // '"' would be 34, which is VK_NEXT.
        switch (c) {
        case ';': return VK_OEM_1;
        case '<': return VK_OEM_COMMA;
        case '>': return VK_OEM_PERIOD;
        case '{': return VK_OEM_4;
        case '}': return VK_OEM_6;
        case '"': return VK_OEM_7;
        default: return 0;
        }
    }
    switch (qtKey) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Backtab; the shift state alone tells the two apart afterwards.
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return VK_MENU;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Print: return VK_SNAPSHOT;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Help: return VK_HELP;
    case Qt::Key_Meta:
    case Qt::Key_Super_L: return VK_LWIN;
    case Qt::Key_Menu: return VK_APPS;
    case Qt::Key_NumLock: return VK_NUMLOCK;
    case Qt::Key_ScrollLock: return VK_SCROLL;
    // Qt names a key by the character it produces, so the shifted and unshifted characters of one
    // physical key share a code here and below.
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return VK_OEM_1;
    case Qt::Key_Equal:
    case Qt::Key_Plus: return VK_OEM_PLUS;
    case Qt::Key_Comma:
    case Qt::Key_Less: return VK_OEM_COMMA;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return VK_OEM_MINUS;
    case Qt::Key_Period:
    case Qt::Key_Greater: return VK_OEM_PERIOD;
    case Qt::Key_Slash:
    case Qt::Key_Question: return VK_OEM_2;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return VK_OEM_3;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return VK_OEM_4;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return VK_OEM_5;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return VK_OEM_6;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return VK_OEM_7;
    // Shifted digits of a US layout.
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    // Only the main keyboard's asterisk gets here; the keypad's has already returned VK_MULTIPLY.
    case Qt::Key_Asterisk: return '8';
    case Qt::Key_ParenLeft: return '9';
    case Qt::Key_ParenRight: return '0';
    default: return 0;
    }
}

// Modifiers without a bit in TShiftBit, such as Meta, are dropped. Shift with Ctrl gives 1 + 4 =
// 5.
TShiftState ShiftFromModifiers(Qt::KeyboardModifiers modifiers)
{
    TShiftState shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= ssShift;
    if (modifiers & Qt::AltModifier)
        shift |= ssAlt;
    if (modifiers & Qt::ControlModifier)
        shift |= ssCtrl;
    return shift;
}

// Adds the held buttons to the keyboard bits, which do not overlap: Ctrl with the left button
// gives 4 + 8 = 12. Buttons beyond these three leave no trace.
TShiftState ShiftFromMouse(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    TShiftState shift = ShiftFromModifiers(modifiers);
    if (buttons & Qt::LeftButton)
        shift |= ssLeft;
    if (buttons & Qt::RightButton)
        shift |= ssRight;
    if (buttons & Qt::MiddleButton)
        shift |= ssMiddle;
    return shift;
}

} // namespace plat
