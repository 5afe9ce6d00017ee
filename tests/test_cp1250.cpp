// Windows-1250 encoding and decoding of the names in the score file.
#include <QtTest>

#include <QStringDecoder>

#include "platform/Cp1250.h"

class Cp1250Test : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every Slovak letter has its own byte and comes back as typed.
    void slovakLettersRoundTrip_data()
    {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<int>("byte");
        // The bytes as the Windows-1250 code page assigns them.
        const struct {
            const char* letter;
            int byte;
        } letters[] = {
            {"á", 0xE1}, {"ä", 0xE4}, {"č", 0xE8}, {"ď", 0xEF}, {"é", 0xE9}, {"í", 0xED}, {"ĺ", 0xE5},
            {"ľ", 0xBE}, {"ň", 0xF2}, {"ó", 0xF3}, {"ô", 0xF4}, {"ŕ", 0xE0}, {"š", 0x9A}, {"ť", 0x9D},
            {"ú", 0xFA}, {"ý", 0xFD}, {"ž", 0x9E}, {"Á", 0xC1}, {"Ä", 0xC4}, {"Č", 0xC8}, {"Ď", 0xCF},
            {"É", 0xC9}, {"Í", 0xCD}, {"Ĺ", 0xC5}, {"Ľ", 0xBC}, {"Ň", 0xD2}, {"Ó", 0xD3}, {"Ô", 0xD4},
            {"Ŕ", 0xC0}, {"Š", 0x8A}, {"Ť", 0x8D}, {"Ú", 0xDA}, {"Ý", 0xDD}, {"Ž", 0x8E},
        };
        for (const auto& l : letters)
            QTest::newRow(l.letter) << QString::fromUtf8(l.letter) << l.byte;
    }
    void slovakLettersRoundTrip()
    {
        QFETCH(QString, letter);
        QFETCH(int, byte);
        const QByteArray encoded = platform::encodeCp1250(letter);
        QCOMPARE(encoded.size(), 1);
        QCOMPARE(int(static_cast<unsigned char>(encoded[0])), byte);
        QCOMPARE(platform::decodeCp1250(encoded), letter);
    }

    // A whole name: ASCII stays ASCII, accented letters one byte each.
    void nameEncodesByteForByte()
    {
        const QString name = QStringLiteral("Ľubomír Šťastný");
        const QByteArray encoded = platform::encodeCp1250(name);
        QCOMPARE(encoded, QByteArray("\xBCubom\xEDr \x8A\x9D" "astn\xFD"));
        QCOMPARE(platform::decodeCp1250(encoded), name);
    }

    // Characters the set cannot hold become one "?" each, also outside the basic plane.
    void unmappableBecomeQuestionMark_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("encoded");
        QTest::newRow("n with tilde") << QStringLiteral("Peña") << QByteArray("Pe?a");
        QTest::newRow("o with stroke") << QStringLiteral("Søren") << QByteArray("S?ren");
        QTest::newRow("CJK") << QStringLiteral("字x") << QByteArray("?x");
        QTest::newRow("emoji is one character") << QString::fromUtf8("a\xF0\x9F\x90\xB8" "b") << QByteArray("a?b");
        QTest::newRow("lone surrogate") << (QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b")) << QByteArray("a?b");
    }
    void unmappableBecomeQuestionMark()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, encoded);
        QCOMPARE(platform::encodeCp1250(text), encoded);
    }

    // A letter typed as base letter plus combining accent finds the byte of the composed letter.
    void combiningAccentIsComposed()
    {
        const QString decomposed = QStringLiteral("L") + QChar(0x030C) + QStringLiteral("ubo");
        QCOMPARE(platform::encodeCp1250(decomposed), QByteArray("\xBCubo"));
    }

    // Any bytes read from a file are written back unchanged, the unassigned ones too.
    void everyByteRoundTrips()
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        const QString text = platform::decodeCp1250(all);
        QCOMPARE(text.size(), 256);
        QCOMPARE(platform::encodeCp1250(text), all);
    }

    // Our table agrees with the system's Windows-1250 converter on every assigned byte.
    void tableAgreesWithSystemConverter()
    {
        QStringDecoder system("windows-1250");
        if (!system.isValid())
            QSKIP("this Qt has no Windows-1250 converter to compare with");
        const QList<int> unassigned = {0x81, 0x83, 0x88, 0x90, 0x98};
        for (int b = 0x80; b < 0x100; ++b) {
            if (unassigned.contains(b))
                continue;
            const QByteArray one(1, char(b));
            const QString expected = system.decode(one);
            QVERIFY2(platform::decodeCp1250(one) == expected, qPrintable(QString::number(b, 16)));
        }
    }
};

QTEST_GUILESS_MAIN(Cp1250Test)
#include "test_cp1250.moc"
