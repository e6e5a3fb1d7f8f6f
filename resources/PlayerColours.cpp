#include "resources/PlayerColours.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace quolm {

namespace {

// The sRGB transfer curve, both ways, on 0 .. 1.
double ToLinear(std::uint8_t c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

std::uint8_t FromLinear(double v) {
    v = std::clamp(v, 0.0, 1.0);
    const double s = v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
    return std::uint8_t(std::lround(std::clamp(s, 0.0, 1.0) * 255));
}

struct THsv {
    double H = 0, S = 0, V = 0; // hue in sixths of a turn, 0 .. 6
};

THsv HsvOf(double r, double g, double b) {
    const double high = std::max({r, g, b}), low = std::min({r, g, b});
    const double range = high - low;
    THsv hsv;
    hsv.V = high;
    hsv.S = high > 0 ? range / high : 0;
    if (range > 0) {
        if (high == r) {
            hsv.H = std::fmod((g - b) / range + 6, 6);
        } else if (high == g) {
            hsv.H = (b - r) / range + 2;
        } else {
            hsv.H = (r - g) / range + 4;
        }
    }
    return hsv;
}

void RgbOf(const THsv& hsv, double (&rgb)[3]) {
    const double c = hsv.V * hsv.S;
    const double x = c * (1 - std::fabs(std::fmod(hsv.H, 2) - 1));
    const double m = hsv.V - c;
    const int sector = std::clamp(int(hsv.H), 0, 5);
    static const int order[6][3] = {{0, 1, 2}, {1, 0, 2}, {2, 0, 1},
                                    {2, 1, 0}, {1, 2, 0}, {0, 2, 1}}; // c, x, 0 per channel
    const double parts[3] = {c, x, 0};
    for (int channel = 0; channel < 3; ++channel) {
        rgb[channel] = parts[order[sector][channel]] + m;
    }
}

std::string Folded(const std::string& text) {
    std::string folded;
    for (char c : text) {
        if (c != ' ' && c != '-' && c != '_') {
            folded += char(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return folded;
}

} // namespace

void ApplyPlayerColour(TRgb player, TRgbPalette& palette) {
    const THsv hue = HsvOf(ToLinear(player.R), ToLinear(player.G), ToLinear(player.B));
    for (int i = PlayerRemapFirst; i <= PlayerRemapLast; ++i) {
        TRgb& entry = palette[std::size_t(i)];
        THsv mixed = hue;
        mixed.V = std::max({ToLinear(entry.R), ToLinear(entry.G), ToLinear(entry.B)}) * hue.V;
        double rgb[3];
        RgbOf(mixed, rgb);
        entry = {FromLinear(rgb[0]), FromLinear(rgb[1]), FromLinear(rgb[2])};
    }
}

bool IsColourName(const std::string& text, const std::string& name) {
    return Folded(text) == Folded(name);
}

int HouseColourNamed(const std::string& text) {
    const std::string wanted = Folded(text);
    for (int k = 0; k < HouseColourCount; ++k) {
        if (wanted == Folded(HouseColourName(k))) {
            return k;
        }
    }
    return -1;
}

std::optional<TRgb> ParsePlayerColour(const std::string& text) {
    if (text.size() == 7 && text[0] == '#' && std::all_of(text.begin() + 1, text.end(), [](char c) {
            return std::isxdigit(static_cast<unsigned char>(c)) != 0;
        })) {
        const unsigned long v = std::stoul(text.substr(1), nullptr, 16);
        return TRgb{std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)};
    }
    const int k = HouseColourNamed(text);
    return k >= 0 ? std::optional<TRgb>(HouseColourRgb(k)) : std::nullopt;
}

std::string PlayerColourText(TRgb colour) {
    for (int k = 0; k < HouseColourCount; ++k) {
        if (HouseColourRgb(k) == colour) {
            return HouseColourName(k);
        }
    }
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.R, colour.G, colour.B);
    return text;
}

} // namespace quolm
