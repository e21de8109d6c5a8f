/*
 * Checks how a help font travels between a QFont, a THelpFontRecord and the 532 bytes of its file.
 * The usual path runs from a record through fontFromRecord to a font, back through recordFromFont
 * and on to encodeHelpFontRecord, with decodeHelpFontRecord as the way in again. recordFromFont
 * also takes a base record, which supplies what a font cannot express, and a dpi from which the
 * height is worked out. File loading and saving and the mapping of a stored colour to a palette
 * are tested on their own.
 */
#include "platform/helpfont.h"

#include "file_fixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace lumo;

namespace {

// fromHex skips characters that are not hex digits, so the spaces between byte pairs are only for
// reading.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// The list's font as the font dialog hands it back.
QFont chosenFont(const QString& family, int points, bool bold = false)
{
    QFont font(family);
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data is not a test itself: it fills
// the table for the slot of the same name, which then runs once per row and reads its columns with
// QFETCH.
class TestHelpFont : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The record of the design font, byte for byte, as the first normal end writes it at 96 dpi.
    void designRecordBytes()
    {
        const THelpFontRecord design = designHelpFontRecord();
        const THelpFontRecord saved = recordFromFont(fontFromRecord(design), design, 96);
        QCOMPARE(saved, design);
        const QByteArray bytes = encodeHelpFontRecord(saved);
        QCOMPARE(bytes.size(), 532);
        QCOMPARE(bytes.left(256), QByteArray(256, '\0'));
        // Numbers are stored low byte first. The colour 08 00 00 FF is 0xFF000008, and the height
        // F3 FF FF FF is -13, from 10 x 96 / 72 = 13.3.
        QCOMPARE(bytes.mid(256, 9).toHex(' '), hex("01 08 00 00 FF F3 FF FF FF").toHex(' ')); // charset, colour, height
        // The literal is split because a \x escape takes in all hex digits that follow, and the C
        // of Courier is one. The byte 0x0B is the name length, 11.
        QCOMPARE(bytes.mid(265, 12), QByteArray("\x0B"
                                                "Courier New"));
        // The name area has 255 bytes after its length byte: 11 for the name and 244 zeros, ending
        // at offset 520.
        QCOMPARE(bytes.mid(277, 244), QByteArray(244, '\0'));
        // The 0A is at offset 521 + 5 = 526, the low byte of the size, 10.
        QCOMPARE(bytes.mid(521).toHex(' '), hex("00 00 00 00 00 0A 00 00 00 00 00").toHex(' '));
    }

    // Arial 12 bold from the font dialog reaches the file as size 12, style 1, name length 5,
    // and comes back as Arial 12 bold after a restart.
    void chosenFontRoundTrip()
    {
        const THelpFontRecord design = designHelpFontRecord();
        const THelpFontRecord saved = recordFromFont(chosenFont(QStringLiteral("Arial"), 12, true), design, 96);
        const QByteArray bytes = encodeHelpFontRecord(saved);
        QCOMPARE(bytes[265], char(5));
        QCOMPARE(bytes.mid(266, 5), QByteArray("Arial"));
        QCOMPARE(bytes.mid(526, 4), hex("0C000000"));
        QCOMPARE(bytes[530], char(1));
        QCOMPARE(bytes.mid(261, 4), hex("F0FFFFFF")); // -16 pixels at 96 dpi
        QCOMPARE(bytes[256], char(1));                // what the dialog does not choose stays
        QCOMPARE(bytes.mid(257, 4), hex("080000FF"));

        const std::optional<THelpFontRecord> loaded = decodeHelpFontRecord(bytes);
        QVERIFY(loaded);
        const QFont font = fontFromRecord(*loaded);
        QCOMPARE(font.family(), QStringLiteral("Arial"));
        QCOMPARE(font.pointSize(), 12);
        QVERIFY(font.bold());
        QVERIFY(!font.italic());
        // Converting again, with the loaded record as base, must change nothing, or the file would
        // drift from one run to the next.
        QCOMPARE(recordFromFont(font, *loaded, 96), *loaded);
    }

    void styleAndPitchFromTheDialog()
    {
        QFont font = chosenFont(QStringLiteral("Times New Roman"), 14);
        font.setItalic(true);
        font.setUnderline(true);
        font.setStrikeOut(true);
        font.setFixedPitch(true);
        const THelpFontRecord saved = recordFromFont(font, designHelpFontRecord(), 120);
        QCOMPARE(saved.style, quint8(HelpFontStyle::Italic | HelpFontStyle::Underline | HelpFontStyle::StrikeOut));
        QCOMPARE(saved.pitch, quint8(2));
        QCOMPARE(saved.size, 14);
        QCOMPARE(saved.height, -23); // 14 x 120 / 72 = 23.3
        QCOMPARE(saved.name, QByteArray("Times New Roman"));
    }

    // What the list's font cannot show survives a start and an end of the program unchanged:
    // orientation, a colour, quality, character set, an unknown pitch and style bits.
    void fieldsTheFontCannotShowSurvive_data()
    {
        QTest::addColumn<QByteArray>("file");
        // Each row starts from a fresh design record with its own change applied, so a failing row
        // points to the field that was lost.
        auto record = [](auto change) {
            THelpFontRecord r = designHelpFontRecord();
            change(r);
            return encodeHelpFontRecord(r);
        };
        QTest::newRow("orientation 90 degrees") << record([](THelpFontRecord& r) { r.orientation = 900; });
        QTest::newRow("Central European character set") << record([](THelpFontRecord& r) { r.charset = 238; });
        QTest::newRow("RGB colour") << record([](THelpFontRecord& r) { r.color = 0x00336699; });
        QTest::newRow("system colour other than window text")
            << record([](THelpFontRecord& r) { r.color = static_cast<qint32>(0xFF00000D); });
        QTest::newRow("ClearType quality") << record([](THelpFontRecord& r) { r.quality = 5; });
        QTest::newRow("draft quality") << record([](THelpFontRecord& r) { r.quality = 1; });
        QTest::newRow("quality out of range") << record([](THelpFontRecord& r) { r.quality = 200; });
        QTest::newRow("pitch 7") << record([](THelpFontRecord& r) { r.pitch = 7; });
        QTest::newRow("variable pitch") << record([](THelpFontRecord& r) { r.pitch = 1; });
        QTest::newRow("style bits 4 to 7 with bold") << record([](THelpFontRecord& r) { r.style = 0xF1; });
        // 254 + 1 bytes fill the name area completely, leaving no zero byte after the name.
        QTest::newRow("name of 255 bytes in the ANSI page")
            << record([](THelpFontRecord& r) { r.name = QByteArray(254, 'x') + "\xE4"; });
        QTest::newRow("empty name") << record([](THelpFontRecord& r) { r.name.clear(); });
        // The size times 96 / 72 does not fit in 32 bits. MulDiv returns -1 in that case, and
        // negating it gives the height 1.
        QTest::newRow("largest size, height as the old MulDiv overflow gives it") << record([](THelpFontRecord& r) {
            r.size = std::numeric_limits<qint32>::max();
            r.height = 1;
        });
    }

    // Setting the size recomputes the height, whatever the size's sign: -size x dpi / 72.
    void heightFollowsTheSizeOfAnySign_data()
    {
        QTest::addColumn<qint32>("size");
        QTest::addColumn<qint32>("height");
        QTest::addColumn<qint32>("heightAfter");
        QTest::newRow("size 0, height only") << 0 << 20 << 0;
        QTest::newRow("negative size") << -12 << -20 << 16;
        // 5 x 96 / 72 = 6.67, so 7 shows that the result is rounded and not cut off.
        QTest::newRow("negative size, rounded") << -5 << -13 << 7;
        // The negation of this height does not fit in a qint32, so the conversion must cope with
        // it.
        QTest::newRow("height of the most negative value, no size") << 0 << std::numeric_limits<qint32>::min() << 0;
        QTest::newRow("most negative size") << std::numeric_limits<qint32>::min() << 0 << 1;
    }

    void heightFollowsTheSizeOfAnySign()
    {
        QFETCH(qint32, size);
        QFETCH(qint32, height);
        QFETCH(qint32, heightAfter);
        THelpFontRecord loaded = designHelpFontRecord();
        loaded.size = size;
        loaded.height = height;
        const THelpFontRecord saved = recordFromFont(fontFromRecord(loaded), loaded, 96);
        QCOMPARE(saved.height, heightAfter);
        THelpFontRecord rest = saved;
        // The height is the one field expected to differ, so it is put back before the whole
        // records are compared.
        rest.height = height;
        QCOMPARE(rest, loaded); // every other field as loaded
    }

    void fieldsTheFontCannotShowSurvive()
    {
        QFETCH(QByteArray, file);
        const std::optional<THelpFontRecord> loaded = decodeHelpFontRecord(file);
        QVERIFY(loaded);
        const QFont font = fontFromRecord(*loaded);
        QVERIFY(font.pointSizeF() <= 1638 || font.pixelSize() <= 2184); // nothing the font engine chokes on
        // The dpi matters here: at 96, size 10 gives -13 again, the height the design record
        // already holds.
        QCOMPARE(encodeHelpFontRecord(recordFromFont(font, *loaded, 96)).toHex(), file.toHex());
    }

    void nameLongerThan255BytesIsCut()
    {
        THelpFontRecord record;
        record.name = QByteArray(300, 'n');
        const QByteArray bytes = encodeHelpFontRecord(record);
        QCOMPARE(bytes.size(), 532);
        // Char may be signed, in which case the length byte 255 would read as -1 without the cast.
        QCOMPARE(quint8(bytes[265]), quint8(255));
        QCOMPARE(decodeHelpFontRecord(bytes)->name, QByteArray(255, 'n'));
    }

    // Reserved bytes and the bytes after the name are not read.
    void ignoredBytesAreNotRead()
    {
        QByteArray bytes = encodeHelpFontRecord(designHelpFontRecord());
        bytes.replace(0, 256, QByteArray(256, '\xAA'));
        // Offset 277 is the first byte after the 11 characters of the name, and 520 below is the
        // last of the name area.
        bytes[266 + 11] = 'X';
        bytes[520] = 'Y';
        QCOMPARE(decodeHelpFontRecord(bytes), std::optional(designHelpFontRecord()));
    }

    void fontFileSizes_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("loads");
        QTest::newRow("exactly one record") << 532 << true;
        QTest::newRow("600 bytes: the first 532 count") << 600 << true;
        QTest::newRow("100 bytes: a read error") << 100 << false;
        QTest::newRow("531 bytes: a read error") << 531 << false;
        QTest::newRow("empty file: a read error") << 0 << false;
    }

    void fontFileSizes()
    {
        QFETCH(int, size);
        QFETCH(bool, loads);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("hilfe.fnt"));
        THelpFontRecord arial = designHelpFontRecord();
        // A name other than the design's shows that the record came from the file and not from a
        // default.
        arial.name = "Arial";
        // 532 + 100 bytes are enough for the longest row, 600. The filler is not zero, so reading
        // past the record would not go unnoticed as padding.
        QByteArray bytes = encodeHelpFontRecord(arial) + QByteArray(100, '\x7F');
        writeFile(path, bytes.left(size));
        QString error;
        const std::optional<THelpFontRecord> loaded = loadHelpFontFile(path, error);
        QCOMPARE(loaded.has_value(), loads);
        if (loads) {
            QCOMPARE(*loaded, arial);
            QVERIFY(error.isEmpty());
        } else {
            QVERIFY2(error.contains(QStringLiteral("hilfe.fnt")), qPrintable(error));
            QVERIFY2(error.contains(QString::number(size)), qPrintable(error));
        }
    }

    void savesAndReplaces()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("hilfe.fnt"));
        // The old file is longer than a record, so 68 of its bytes would remain if saving only
        // wrote over the beginning.
        writeFile(path, QByteArray(600, 'z'));
        QString error;
        QVERIFY(saveHelpFontFile(path, designHelpFontRecord(), error));
        QCOMPARE(readFile(path), encodeHelpFontRecord(designHelpFontRecord()));
    }

    void colours_data()
    {
        // The column is unsigned because values such as 0xFF000008 exceed the range of qint32; the
        // test casts them back to the record's signed type.
        QTest::addColumn<quint32>("record");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("RGB as 00BBGGRR") << 0x00336699u << QColor(0x99, 0x66, 0x33);
        QTest::newRow("window text") << 0xFF000008u << QColor(1, 2, 3);
        QTest::newRow("highlight") << 0xFF00000Du << QColor(4, 5, 6);
        // A system colour without a known palette role falls back to the text colour, as does a
        // value of neither kind in the next row.
        QTest::newRow("unknown system colour") << 0xFF0000EEu << QColor(1, 2, 3);
        QTest::newRow("neither RGB nor system colour") << 0x12345678u << QColor(1, 2, 3);
    }

    void colours()
    {
        QFETCH(quint32, record);
        QFETCH(QColor, colour);
        QPalette palette;
        // The two roles get different colours, so the result tells which one was looked up.
        palette.setColor(QPalette::Text, QColor(1, 2, 3));
        palette.setColor(QPalette::Highlight, QColor(4, 5, 6));
        QCOMPARE(colourFromRecord(static_cast<qint32>(record), palette), colour);
    }
};

// Supplies main() with the Qt application object that fonts and palettes rely on.
QTEST_MAIN(TestHelpFont)
#include "test_helpfont.moc"
