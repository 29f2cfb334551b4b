// Where a minimised window draws its icon: centred in the client area, the
// odd pixel to the left and top, truncated toward zero, so that an area
// smaller than the icon gives a negative origin.
#pragma once

struct IconOrigin {
    int x;
    int y;
};

constexpr IconOrigin CentredIconOrigin(int clientWidth, int clientHeight, int iconWidth, int iconHeight) {
    return {(clientWidth - iconWidth + 1) / 2, (clientHeight - iconHeight + 1) / 2};
}
