// Dialog units to pixels, the way the platform's MapDialogRect does it: a
// horizontal unit is a quarter of the font's average character width, a
// vertical unit an eighth of its height, rounded to the nearest pixel.
#pragma once

namespace gui {

struct BaseUnits {
    int cx; // average width of A-Z a-z, rounded as the platform does
    int cy; // font height
};

// The average character width from the advance of the 52 letters A-Z a-z.
inline int AverageCharWidth(int advanceOf52Letters) { return (advanceOf52Letters / 26 + 1) / 2; }

// MulDiv rounding: half away from zero.
inline int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0)
        return -1; // as the platform answers
    long long product = static_cast<long long>(number) * numerator;
    long long divisor = denominator;
    if (divisor < 0) {
        product = -product;
        divisor = -divisor;
    }
    const long long half = divisor / 2;
    return static_cast<int>(product >= 0 ? (product + half) / divisor : (product - half) / divisor);
}

inline int DluToPixelsX(int dlu, const BaseUnits& units) { return MulDiv(dlu, units.cx, 4); }
inline int DluToPixelsY(int dlu, const BaseUnits& units) { return MulDiv(dlu, units.cy, 8); }

} // namespace gui
