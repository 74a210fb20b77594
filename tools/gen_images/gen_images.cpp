// gen_images: draws the client's six built-in images with raylib's CPU image functions
// and writes them as PNG files into the given folder:
//   cursor.png                48 x 48  a pointing armoured hand, fingertip at the top-left
//   gui.png                 128 x 128  icon sheet; top row of 16 x 16 cells: 0-3 the corners of
//                                      a dark frame with a light inside (TL, TR, BL, BR),
//                                      4 close (red, white cross), 5 minimise (blue, bar),
//                                      6 restore (blue, square); the rest transparent
//   card_icon_<rarity>.png    64 x 64  a rounded card silhouette in the rarity colour
// No window is needed. Usage: quillfen_gen_images <output folder>
#include <cmath>       // distances
#include <cstdio>      // messages
#include <functional>  // shape tests
#include <string>      // paths

#include <raylib.h>  // Image, ImageDrawPixel, ExportImage

namespace {

//----------------------------------------------------------------------------------
// Shapes, tested at pixel centres
//----------------------------------------------------------------------------------

using Shape = std::function<bool(float, float)>;

bool in_rounded(float x, float y, float left, float top, float right, float bottom, float radius) {
    if (x < left || x > right || y < top || y > bottom) {
        return false;
    }
    const float cx = std::fmin(std::fmax(x, left + radius), right - radius);
    const float cy = std::fmin(std::fmax(y, top + radius), bottom - radius);
    return std::hypot(x - cx, y - cy) <= radius;
}

bool in_circle(float x, float y, float cx, float cy, float radius) {
    return std::hypot(x - cx, y - cy) <= radius;
}

// Paints every pixel of the w x h area at (ox, oy) whose centre the shape holds.
void paint(Image& image, int ox, int oy, int w, int h, const std::function<Color(float, float)>& color_at,
           const Shape& shape) {
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            if (shape(px, py)) {
                ImageDrawPixel(&image, ox + x, oy + y, color_at(px, py));
            }
        }
    }
}

bool save(const Image& image, const std::string& folder, const char* name) {
    const std::string path = folder + "/" + name;
    if (!ExportImage(image, path.c_str())) {
        std::fprintf(stderr, "gen_images: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

//----------------------------------------------------------------------------------
// The cursor: an armoured hand pointing up and left
//----------------------------------------------------------------------------------

constexpr Color kOutline{24, 27, 32, 255};
constexpr Color kSteel{150, 158, 168, 255};
constexpr Color kSteelLight{214, 220, 226, 255};
constexpr Color kSteelDark{96, 104, 114, 255};
constexpr Color kLeather{92, 58, 34, 255};

bool hand(float x, float y) {
    const bool finger = in_rounded(x, y, 2, 1, 13, 27, 5);
    const bool fist = in_rounded(x, y, 2, 20, 36, 41, 6);
    const bool knuckles =
        in_circle(x, y, 18, 23, 5) || in_circle(x, y, 25, 24, 5) || in_circle(x, y, 32, 26, 4.5f);
    const bool thumb = in_rounded(x, y, 0, 27, 9, 38, 4);
    return finger || fist || knuckles || thumb;
}

bool cuff(float x, float y) {
    return in_rounded(x, y, 6, 39, 38, 47, 2);
}

Image draw_cursor() {
    Image image = GenImageColor(48, 48, BLANK);
    const Shape body = [](float x, float y) { return hand(x, y) || cuff(x, y); };
    // Outline: the body grown by one pixel.
    paint(
        image, 0, 0, 48, 48, [](float, float) { return kOutline; },
        [&](float x, float y) {
            return body(x, y) || body(x - 1, y) || body(x + 1, y) || body(x, y - 1) || body(x, y + 1);
        });
    const auto shade = [](float x, float y) {
        // Plate joints across the finger and the fist, lit from the top-left.
        const bool joint = (x < 13 && (std::fabs(y - 10.5f) < 0.6f || std::fabs(y - 19.5f) < 0.6f)) ||
                           (x > 13 && std::fabs(y - 31.5f) < 0.6f) ||
                           (y > 21 && std::fabs(x - 21.5f) < 0.6f) || (y > 22 && std::fabs(x - 28.5f) < 0.6f);
        if (joint) {
            return kSteelDark;
        }
        if (!hand(x - 2, y) || !hand(x, y - 2)) {
            return kSteelLight;
        }
        if (!hand(x + 2, y) || !hand(x, y + 2)) {
            return kSteelDark;
        }
        return kSteel;
    };
    paint(image, 0, 0, 48, 48, shade, hand);
    paint(
        image, 0, 0, 48, 48,
        [](float x, float) { return static_cast<int>(x) % 6 == 0 ? kSteelDark : kLeather; },
        [](float x, float y) { return cuff(x, y) && !hand(x, y); });
    // Rivets on the back of the hand.
    for (const float rx : {8.5f, 16.5f, 24.5f, 32.5f}) {
        ImageDrawPixel(&image, static_cast<int>(rx), 36, kSteelLight);
    }
    return image;
}

//----------------------------------------------------------------------------------
// The GUI sheet
//----------------------------------------------------------------------------------

constexpr Color kFrameDark{38, 44, 54, 255};
constexpr Color kFrameLight{226, 226, 220, 255};
constexpr Color kCloseRed{212, 21, 59, 255};
constexpr Color kButtonBlue{26, 84, 171, 255};

// Cell 0-3: a quarter circle of radius 16 about the cell corner that faces the window's
// inside, dark rim, light fill.
void corner_cell(Image& image, int cell, float cx, float cy) {
    paint(
        image, cell * 16, 0, 16, 16,
        [&](float x, float y) { return std::hypot(x - cx, y - cy) > 13.0f ? kFrameDark : kFrameLight; },
        [&](float x, float y) { return in_circle(x, y, cx, cy, 16.0f); });
}

void button_cell(Image& image, int cell, Color background, const Shape& glyph) {
    paint(
        image, cell * 16, 0, 16, 16, [&](float x, float y) { return glyph(x, y) ? WHITE : background; },
        [](float x, float y) { return in_rounded(x, y, 1, 1, 15, 15, 3); });
}

Image draw_gui() {
    Image image = GenImageColor(128, 128, BLANK);
    corner_cell(image, 0, 16, 16);
    corner_cell(image, 1, 0, 16);
    corner_cell(image, 2, 16, 0);
    corner_cell(image, 3, 0, 0);
    button_cell(image, 4, kCloseRed, [](float x, float y) {
        const bool inside = x > 4 && x < 12 && y > 4 && y < 12;
        return inside && (std::fabs(x - y) < 1.2f || std::fabs(x + y - 16) < 1.2f);
    });
    button_cell(image, 5, kButtonBlue, [](float x, float y) { return x > 4 && x < 12 && y > 9 && y < 12; });
    button_cell(image, 6, kButtonBlue, [](float x, float y) {
        const bool outer = x > 4 && x < 12 && y > 4 && y < 12;
        const bool inner = x > 6 && x < 10 && y > 7 && y < 10;
        return outer && !inner;
    });
    return image;
}

//----------------------------------------------------------------------------------
// The card icons
//----------------------------------------------------------------------------------

Image draw_card_icon(Color color) {
    Image image = GenImageColor(64, 64, BLANK);
    paint(
        image, 0, 0, 64, 64, [&](float, float) { return color; },
        [](float x, float y) { return in_rounded(x, y, 12, 2, 52, 62, 6); });
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    SetTraceLogLevel(LOG_WARNING);
    const std::string folder = argv[1];
    struct Output {
        const char* file;
        Image image;
    };
    const Output outputs[] = {
        {"cursor.png", draw_cursor()},
        {"gui.png", draw_gui()},
        {"card_icon_normal.png", draw_card_icon(Color{57, 57, 66, 255})},
        {"card_icon_rare.png", draw_card_icon(Color{0, 112, 221, 255})},
        {"card_icon_epic.png", draw_card_icon(Color{163, 53, 238, 255})},
        {"card_icon_legendary.png", draw_card_icon(Color{255, 128, 0, 255})},
    };
    bool ok = true;
    for (const Output& output : outputs) {
        ok = save(output.image, folder, output.file) && ok;
        UnloadImage(output.image);
    }
    return ok ? 0 : 1;
}
