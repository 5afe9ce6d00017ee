// The masked drawing's pixel rule.
#include <QtTest>

#include <random>
#include <vector>

#include "board/Blend.h"

class BlendTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The fast row equals the floating-point rule (nearest integer of i·a + (1 − a)·b) for every input.
    void rowMatchesReferenceExhaustively()
    {
        for (int m = 0; m < 256; ++m)
            for (int i = 0; i < 256; ++i) {
                std::uint8_t image[256 * 3], mask[256 * 3], row[256 * 3];
                for (int b = 0; b < 256; ++b) {
                    image[3 * b] = image[3 * b + 1] = image[3 * b + 2] = std::uint8_t(i);
                    mask[3 * b] = std::uint8_t(m);
                    mask[3 * b + 1] = mask[3 * b + 2] = std::uint8_t(255 - m); // green and red never count
                    row[3 * b] = row[3 * b + 1] = row[3 * b + 2] = std::uint8_t(b);
                }
                board::blendRow(image, mask, row, 256);
                for (int b = 0; b < 256; ++b) {
                    const std::uint8_t want = board::blendByteReference(std::uint8_t(i), std::uint8_t(m), std::uint8_t(b));
                    if (row[3 * b] != want || row[3 * b + 1] != want || row[3 * b + 2] != want)
                        QFAIL(qPrintable(QStringLiteral("i=%1 m=%2 b=%3: got %4, want %5").arg(i).arg(m).arg(b).arg(row[3 * b]).arg(want)));
                }
            }
    }

    // Rows as sprites have them: every pixel its own mask value and its own three channels, runs of 0 and 255 of
    // every length and position, any width. Each byte follows the rule with its own pixel's mask, and nothing past
    // the row's end is touched.
    void mixedRowsMatchReference()
    {
        std::mt19937 random(20261215);
        const auto byte = [&] { return std::uint8_t(random() & 0xFF); };
        for (int round = 0; round < 4000; ++round) {
            const int width = int(random() % 81);
            std::vector<std::uint8_t> image(3 * width + 3), mask(3 * width + 3), row(3 * width + 3);
            for (auto& b : image)
                b = byte();
            for (auto& b : row)
                b = byte();
            for (int x = 0; x < width;) {
                const int run = 1 + int(random() % 24);
                const int kind = int(random() % 3); // a run of 0, of 255, or of mixed values
                for (int k = 0; k < run && x < width; ++k, ++x) {
                    mask[3 * x] = kind == 0 ? 0 : kind == 1 ? 255 : byte();
                    mask[3 * x + 1] = byte(); // green and red never count
                    mask[3 * x + 2] = byte();
                }
            }
            const std::vector<std::uint8_t> before = row;
            board::blendRow(image.data(), mask.data(), row.data(), width);
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < 3; ++c) {
                    const std::uint8_t want = board::blendByteReference(image[3 * x + c], mask[3 * x], before[3 * x + c]);
                    if (row[3 * x + c] != want)
                        QFAIL(qPrintable(QStringLiteral("width %1, pixel %2, channel %3: got %4, want %5")
                                             .arg(width).arg(x).arg(c).arg(row[3 * x + c]).arg(want)));
                }
            for (int k = 3 * width; k < 3 * width + 3; ++k)
                QCOMPARE(row[k], before[k]);
        }
    }

    // The edge values a player's eye depends on: full mask shows the image, empty mask the background, halves round right.
    void edgeValues_data()
    {
        QTest::addColumn<int>("image");
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("background");
        QTest::addColumn<int>("result");
        QTest::newRow("m255 shows the image") << 77 << 255 << 200 << 77;
        QTest::newRow("m0 keeps the background") << 77 << 0 << 200 << 200;
        QTest::newRow("1 over 0 at 128") << 1 << 128 << 0 << 1;
        QTest::newRow("1 over 0 at 127") << 1 << 127 << 0 << 0;
        QTest::newRow("255 over 0 at 128") << 255 << 128 << 0 << 128;
        QTest::newRow("0 over 255 at 128") << 0 << 128 << 255 << 127;
    }
    void edgeValues()
    {
        QFETCH(int, image);
        QFETCH(int, mask);
        QFETCH(int, background);
        QFETCH(int, result);
        const std::uint8_t img[3] = {std::uint8_t(image), std::uint8_t(image), std::uint8_t(image)};
        const std::uint8_t msk[3] = {std::uint8_t(mask), 0, 0};
        std::uint8_t row[3] = {std::uint8_t(background), std::uint8_t(background), std::uint8_t(background)};
        board::blendRow(img, msk, row, 1);
        QCOMPARE(int(row[0]), result);
        QCOMPARE(int(row[2]), result);
    }
};

QTEST_GUILESS_MAIN(BlendTest)
#include "test_blend.moc"
