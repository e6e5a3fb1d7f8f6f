// The PNG writer: every picture is read back by a decoder of the tests' own (its chunks, CRCs,
// header, palette, zlib stream and filters) and must give the canvas's pixels, with each
// compressor the build has: a build without libdeflate writes the same pixels through zlib.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/PngDecoder.h"
#include "views/PngRows.h"
#include "views/PngWriter.h"

namespace quolm {
namespace {

using TBytes = std::vector<std::uint8_t>;

std::vector<TPngDeflater> Deflaters() {
    std::vector<TPngDeflater> built{TPngDeflater::Zlib};
    if (PngDeflaterBuilt(TPngDeflater::Libdeflate)) {
        built.push_back(TPngDeflater::Libdeflate);
    }
    return built;
}

const char* Name(TPngDeflater d) {
    return d == TPngDeflater::Zlib ? "zlib" : "libdeflate";
}

std::size_t ColourCount(const TCanvas& c) {
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i < std::size_t(c.Width()) * std::size_t(c.Height()); ++i) {
        colours.insert(c.Pixels()[i] & 0xFFFFFFu);
    }
    return colours.size();
}

// Checks the whole file against the canvas; gives the decoded file.
test::TDecodedPng CheckPng(const TBytes& png, const TCanvas& c, const std::string& what) {
    const test::TDecodedPng d = test::DecodePng(png);
    EXPECT_TRUE(d.Ok()) << what << ": " << d.Error;
    if (!d.Ok()) {
        return d;
    }
    EXPECT_EQ(d.Width, c.Width()) << what;
    EXPECT_EQ(d.Height, c.Height()) << what;
    const std::size_t colours = ColourCount(c);
    EXPECT_EQ(d.ColourType, colours <= 256 ? 3 : 2) << what << ", " << colours << " colours";
    if (d.ColourType == 3) {
        EXPECT_EQ(d.Palette.size(), colours) << what; // no colour twice, none unused
        EXPECT_EQ(d.Chunks[1].Type, "PLTE") << what;
    }
    for (const test::TPngChunk& chunk : d.Chunks) {
        EXPECT_TRUE(chunk.Type == "IHDR" || chunk.Type == "PLTE" || chunk.Type == "IDAT" ||
                    chunk.Type == "IEND")
            << what << ": " << chunk.Type;
        if (chunk.Type == "IDAT") {
            EXPECT_LE(chunk.Data.size(), PngMaxIdatLength) << what;
        }
    }
    EXPECT_LE(png.size(), PngByteBound(c.Width(), c.Height())) << what;
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            const std::uint32_t expected =
                0xFF000000u | (c.Pixels()[y * c.Width() + x] & 0xFFFFFFu);
            if (d.Pixels[std::size_t(y) * c.Width() + x] != expected) {
                ADD_FAILURE() << what << ": pixel " << x << ", " << y;
                return d;
            }
        }
    }
    return d;
}

int IdatCount(const test::TDecodedPng& d) {
    int n = 0;
    for (const test::TPngChunk& chunk : d.Chunks) {
        n += chunk.Type == "IDAT" ? 1 : 0;
    }
    return n;
}

TCanvas Gradient(int w, int h) {
    TCanvas c(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            c.SetPixel(x, y,
                       RGB(std::uint8_t(x * 7 + y), std::uint8_t(y * 13), std::uint8_t(x ^ y)));
        }
    }
    return c;
}

TCanvas Noise(int w, int h, std::uint32_t seed) {
    TCanvas c(w, h);
    for (int i = 0; i < w * h; ++i) {
        seed = seed * 1664525u + 1013904223u;
        c.Pixels()[i] = 0xFF000000u | (seed >> 8);
    }
    return c;
}

// A picture as the views paint them: a background, boxes of a few colours, a dotted frame.
TCanvas FlatView(int w, int h, int colours) {
    TCanvas c(w, h);
    c.FillRect(0, 0, w, h, RGB(40, 50, 60));
    for (int k = 0; k < colours - 2; ++k) {
        const int x = (k * 37) % (w - 8), y = (k * 53) % (h - 8);
        c.FillRect(x, y, x + 3 + k % 20, y + 2 + k % 9,
                   RGB(std::uint8_t(k), std::uint8_t(255 - k), std::uint8_t(k * 3)));
    }
    c.FocusRect(1, 1, w - 1, h - 1);
    return c;
}

// Exactly `colours` colours, each in a run of its own, in rows of `w`.
TCanvas Colours(int w, int colours) {
    TCanvas c(w, (colours * 3 + w - 1) / w);
    for (int i = 0; i < c.Width() * c.Height(); ++i) {
        const int k = (i / 3) % colours;
        c.SetPixel(i % w, i / w, RGB(std::uint8_t(k), std::uint8_t(k >> 8), 7));
    }
    return c;
}

TEST(PngWriter, EveryPictureDecodesToItsPixelsWithEachCompressor) {
    struct TCase {
        const char* What;
        TCanvas Picture;
    };
    TCanvas mixedTopBytes = FlatView(64, 48, 10);
    for (int i = 0; i < 64 * 48; i += 5) {
        mixedTopBytes.Pixels()[i] &= 0x00FFFFFFu; // the same colours without the top byte
    }
    const TCase cases[] = {
        {"one pixel", Gradient(1, 1)},
        {"a small gradient", Gradient(3, 2)},
        {"a gradient of many colours", Gradient(300, 200)},
        {"a flat view of 70 colours", FlatView(512, 512, 70)},
        {"a flat view of one colour", FlatView(200, 100, 1)},
        {"exactly 256 colours", Colours(100, 256)},
        {"257 colours", Colours(100, 257)},
        {"noise", Noise(97, 31, 5)},
        {"colours whose top byte differs", mixedTopBytes},
        {"one row of the largest width", FlatView(MaxPngSide, 9, 30)},
    };
    for (const TCase& c : cases) {
        for (const TPngDeflater d : Deflaters()) {
            const std::string what = std::string(c.What) + ", " + Name(d);
            const test::TDecodedPng png = CheckPng(EncodePngWith(c.Picture, d), c.Picture, what);
            // Every row filtered by the row above it.
            for (const std::uint8_t filter : png.Filters) {
                ASSERT_EQ(filter, 2) << what;
            }
        }
        CheckPng(EncodePng(c.Picture), c.Picture, std::string(c.What) + ", as written");
    }
}

TEST(PngWriter, APaletteOfTheViewsColoursMakesFramesSmall) {
    const TCanvas frame = FlatView(512, 512, 70);
    for (const TPngDeflater d : Deflaters()) {
        const TBytes png = EncodePngWith(frame, d);
        EXPECT_EQ(test::DecodePng(png).ColourType, 3) << Name(d);
        EXPECT_LT(png.size(), 6000u) << Name(d);
    }
}

TEST(PngWriter, LargeImageSpreadsOverChunks) {
    // 1.09 MB of pixels that do not compress: more than one IDAT chunk.
    const TCanvas c = Noise(700, 520, 99);
    for (const TPngDeflater d : Deflaters()) {
        EXPECT_EQ(IdatCount(CheckPng(EncodePngWith(c, d), c, Name(d))), 2) << Name(d);
    }
}

TEST(PngWriter, PicturesAreCompressed) {
    // A view's picture is mostly background: far smaller than its pixels, with either.
    TCanvas c = Gradient(1000, 1000);
    c.FillRect(100, 100, 900, 900, RGB(40, 50, 60));
    for (const TPngDeflater d : Deflaters()) {
        const TBytes png = EncodePngWith(c, d);
        CheckPng(png, c, Name(d));
        EXPECT_LT(png.size(), 1000u * 1000 * 3 / 10) << Name(d);
    }
}

TEST(PngWriter, ThreadsEncodingAtOnceWriteWhatOneThreadWrites) {
    std::vector<TCanvas> pictures;
    for (int k = 0; k < 8; ++k) {
        pictures.push_back(k % 2 ? FlatView(256, 256, 20 + 10 * k) : Gradient(120 + k, 90));
    }
    std::vector<TBytes> alone;
    for (const TCanvas& p : pictures) {
        alone.push_back(EncodePng(p));
    }
    std::vector<TBytes> together(pictures.size());
    {
        std::vector<std::jthread> threads;
        for (std::size_t k = 0; k < pictures.size(); ++k) {
            threads.emplace_back([&, k] {
                for (int round = 0; round < 5; ++round) {
                    together[k] = EncodePng(pictures[k]);
                }
            });
        }
    }
    EXPECT_EQ(together, alone);
}

TEST(PngWriter, StripsCompressedInAnyOrderGiveOneStreamOfTheSameBytes) {
    const TParallelFor inOrder = [](std::size_t count,
                                    const std::function<void(std::size_t)>& task) {
        for (std::size_t i = 0; i < count; ++i) {
            task(i);
        }
    };
    const TParallelFor backwards = [](std::size_t count,
                                      const std::function<void(std::size_t)>& task) {
        for (std::size_t i = count; i-- > 0;) {
            task(i);
        }
    };
    const TParallelFor threads = [](std::size_t count,
                                    const std::function<void(std::size_t)>& task) {
        std::vector<std::jthread> running;
        for (std::size_t i = 0; i < count; ++i) {
            running.emplace_back(task, i);
        }
    };
    struct TCase {
        const char* What;
        TCanvas Picture;
    };
    const TCase cases[] = {
        {"one strip", FlatView(300, 200, 40)},
        {"colour rows over three strips", Gradient(1200, 700)},
        {"palette rows over three strips", FlatView(4096, 600, 90)},
        {"rows of the largest width", Noise(MaxPngSide, 22, 3)},
    };
    for (const TCase& c : cases) {
        const TBytes png = EncodePngInStrips(c.Picture, inOrder);
        CheckPng(png, c.Picture, c.What);
        EXPECT_EQ(EncodePngInStrips(c.Picture, backwards), png) << c.What;
        EXPECT_EQ(EncodePngInStrips(c.Picture, threads), png) << c.What;
        // Where libdeflate takes the picture whole, it does so alone.
        const TBytes chosen = EncodePngOnTasks(c.Picture, threads);
        CheckPng(chosen, c.Picture, std::string(c.What) + ", chosen");
        EXPECT_EQ(chosen, PngDeflaterBuilt(TPngDeflater::Libdeflate) ? EncodePng(c.Picture) : png)
            << c.What;
    }
    EXPECT_TRUE(EncodePngInStrips(TCanvas(MaxPngSide + 1, 2), inOrder).empty());
}

// Strips of any size, from a row each to more rows than the picture has, make one stream that
// decodes to the picture, the same bytes whichever order or threads compress them; a picture on
// enough threads to pay is encoded in small strips, else as EncodePng encodes it.
TEST(PngWriter, StripsOfAnySizeDecodeToThePicture) {
    const TParallelFor threads = [](std::size_t count,
                                    const std::function<void(std::size_t)>& task) {
        std::vector<std::jthread> running;
        for (std::size_t i = 0; i < count; ++i) {
            running.emplace_back(task, i);
        }
    };
    const TParallelFor backwards = [](std::size_t count,
                                      const std::function<void(std::size_t)>& task) {
        for (std::size_t i = count; i-- > 0;) {
            task(i);
        }
    };
    struct TCase {
        const char* What;
        TCanvas Picture;
    };
    const TCase pictures[] = {
        {"palette", FlatView(97, 61, 30)},
        {"colours", Noise(83, 47, 9)},
        {"one row", FlatView(200, 1, 5)},
    };
    for (const TCase& c : pictures) {
        const std::size_t row =
            1 + std::size_t(c.Picture.Width()) * (ColourCount(c.Picture) <= 256 ? 1 : 3);
        const std::size_t all = row * std::size_t(c.Picture.Height());
        // Rows a strip: 1 (and less than a row asked), 2, 3, 7, all of them, more than all.
        for (const std::size_t bytes :
             {std::size_t(1), row, 2 * row, 3 * row, 7 * row, all, 5 * all}) {
            const std::string what = std::string(c.What) + ", strips of " + std::to_string(bytes);
            const TBytes png = EncodePngInStrips(c.Picture, threads, bytes);
            CheckPng(png, c.Picture, what);
            EXPECT_EQ(EncodePngInStrips(c.Picture, backwards, bytes), png) << what;
        }
    }
    const TCanvas model = Noise(800, 600, 4); // a model's picture, its colours too many
    const TCanvas frame = FlatView(800, 600, 200);
    for (const TCanvas* p : {&model, &frame}) {
        const TBytes many = EncodePngOnThreads(*p, threads, PngStripThreads);
        CheckPng(many, *p, "on enough threads");
        EXPECT_EQ(many, EncodePngInStrips(*p, backwards, PngSmallStripBytes));
        EXPECT_EQ(EncodePngOnThreads(*p, threads, PngStripThreads - 1), EncodePng(*p));
    }
    const TCanvas small = FlatView(100, 100, 20); // fewer rows than two strips
    EXPECT_EQ(EncodePngOnThreads(small, threads, 15), EncodePng(small));
    EXPECT_TRUE(EncodePngOnThreads(TCanvas(MaxPngSide + 1, 2), threads, 15).empty());
}

// Colours `low` to `high` (each in runs of five) down the rows from `first` to `end`.
void PaintColourRange(TCanvas& c, int first, int end, int low, int high) {
    int k = 0;
    for (int y = first; y < end; ++y) {
        for (int x = 0; x < c.Width(); ++x, ++k) {
            const int colour = low + (k / 5) % (high - low + 1);
            c.SetPixel(x, y, RGB(std::uint8_t(colour), std::uint8_t(colour >> 8), 99));
        }
    }
}

// The rows found in bands of rows at once are those found in one: the same palette, in the
// order its colours first appear, and the same bytes, whether the bands share colours or not,
// up to 256 colours and past it, with the indexes kept or looked up again.
TEST(PngWriter, RowsFoundInBandsAreTheRowsFoundWhole) {
    const TParallelFor threads = [](std::size_t count,
                                    const std::function<void(std::size_t)>& task) {
        std::vector<std::jthread> running;
        for (std::size_t i = 0; i < count; ++i) {
            running.emplace_back(task, i);
        }
    };
    TCanvas shared256(64, 40), shared257(64, 40);
    PaintColourRange(shared256, 0, 20, 0, 199);    // the lower half's colours 100 to 255, of
    PaintColourRange(shared256, 20, 40, 100, 255); // which 100 to 199 the upper half has too
    PaintColourRange(shared257, 0, 20, 0, 150);
    PaintColourRange(shared257, 20, 40, 100, 256); // one colour too many, no band alone
    struct TCase {
        const char* What;
        TCanvas Picture;
        bool Indexed;
    };
    const TCase cases[] = {
        {"a view's picture", FlatView(97, 61, 30), true},
        {"256 colours over the bands", shared256, true},
        {"257 colours over the bands", shared257, false},
        {"256 colours in runs", Colours(50, 256), true},
        {"257 colours in runs", Colours(50, 257), false},
        {"noise", Noise(40, 30, 5), false},
    };
    for (const TCase& c : cases) {
        for (const bool keep : {true, false}) {
            const TPngRows whole(c.Picture, keep);
            EXPECT_EQ(whole.Indexed(), c.Indexed) << c.What;
            TBytes wholeBytes(whole.TotalBytes());
            whole.Write(0, c.Picture.Height(), wholeBytes.data());
            for (const int bands : {1, 2, 3, 7, c.Picture.Height(), c.Picture.Height() + 5}) {
                const std::string what = std::string(c.What) + ", " + std::to_string(bands) +
                                         " bands" + (keep ? ", kept" : "");
                const TPngRows banded(c.Picture, keep, threads, bands);
                EXPECT_EQ(banded.Palette(), whole.Palette()) << what;
                ASSERT_EQ(banded.TotalBytes(), whole.TotalBytes()) << what;
                TBytes bytes(banded.TotalBytes());
                banded.Write(0, c.Picture.Height(), bytes.data());
                EXPECT_EQ(bytes, wholeBytes) << what;
                // Rows from the middle, as a strip takes them.
                const int first = c.Picture.Height() / 3, count = c.Picture.Height() / 2;
                TBytes part(std::size_t(count) * banded.RowBytes());
                banded.Write(first, count, part.data());
                EXPECT_TRUE(std::equal(part.begin(), part.end(),
                                       wholeBytes.begin() +
                                           std::ptrdiff_t(std::size_t(first) * whole.RowBytes())))
                    << what;
            }
        }
    }
}

TEST(PngWriter, TheDecoderFindsDamage) {
    // The decoder the tests rely on is no pushover: each fault is found.
    const TBytes good = EncodePng(FlatView(40, 30, 12));
    ASSERT_TRUE(test::DecodePng(good).Ok());
    struct TCase {
        const char* What;
        std::size_t At;
        std::uint8_t Xor;
    };
    const TCase cases[] = {
        {"signature", 1, 0x20},
        {"IHDR width", 8 + 8 + 3, 1}, // the CRC no longer matches
        {"a palette byte", 8 + 25 + 8 + 2, 0x40},
        {"the end", good.size() - 1, 1},
    };
    for (const TCase& c : cases) {
        TBytes bad = good;
        bad[c.At] ^= c.Xor;
        EXPECT_FALSE(test::DecodePng(bad).Ok()) << c.What;
    }
    TBytes cut(good.begin(), good.end() - 12); // no IEND
    EXPECT_FALSE(test::DecodePng(cut).Ok());
}

std::filesystem::path ScratchFile(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("quolm-" + std::to_string(std::random_device()()) + "-" + name);
}

TEST(PngWriter, PicturesBeyondTheLargestSideAreRefused) {
    EXPECT_TRUE(PngSizeAllowed(MaxPngSide, 1));
    EXPECT_FALSE(PngSizeAllowed(MaxPngSide + 1, 1));
    EXPECT_FALSE(PngSizeAllowed(1, MaxPngSide + 1));
    const TCanvas wide(MaxPngSide + 1, 1);
    EXPECT_TRUE(EncodePng(wide).empty());
    EXPECT_TRUE(EncodePngWith(wide, TPngDeflater::Zlib).empty());
    const auto path = ScratchFile("wide.png");
    EXPECT_FALSE(SavePng(wide, path.string()));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(PngWriter, EmptyCanvasGivesNoFile) {
    // Zero width is tried here and zero height below; either one alone must be refused, and no
    // file may be left behind.
    EXPECT_TRUE(EncodePng(TCanvas(0, 4)).empty());
    const auto path = ScratchFile("empty.png");
    EXPECT_FALSE(SavePng(TCanvas(5, 0), path.string()));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(PngWriter, SaveWritesTheEncodedBytes) {
    const auto path = ScratchFile("save.png");
    const TCanvas c = Gradient(9, 4);
    ASSERT_TRUE(SavePng(c, path.string()));
    std::ifstream in(path, std::ios::binary);
    const TBytes written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, EncodePng(c));
    in.close(); // Windows removes no file that is open
    std::filesystem::remove(path);
}

} // namespace
} // namespace quolm
