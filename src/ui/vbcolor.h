#pragma once
// Colours are given as the classic &HBBGGRR numbers; this is the one place they become RGB.
#include <QColor>

namespace melvork {

constexpr QColor vbColor(quint32 bbggrr)
{
    return QColor(int(bbggrr & 0xFF), int((bbggrr >> 8) & 0xFF), int((bbggrr >> 16) & 0xFF));
}

// Focus colours of text and combo boxes: the box with the focus, and every other box.
namespace focuscolor {
inline constexpr quint32 Back = 0xFF;      // red
inline constexpr quint32 AltBack = 0x8080FF; // the note-correction and instalment windows
inline constexpr quint32 Text = 0xFFFFFF;  // white
inline constexpr quint32 IdleBack = 0xC0E0FF;
inline constexpr quint32 IdleText = 0x0;   // black
// A box that takes no input (disabled, or locked and without the focus): dark grey text on the
// window's own background, still readable (a display, a loaded record), not the pale grey of
// the style's disabled text. A disabled grid's rows use it too.
inline constexpr quint32 InactiveText = 0x404040;
} // namespace focuscolor

} // namespace melvork
