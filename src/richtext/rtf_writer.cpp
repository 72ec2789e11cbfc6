/*
 * Writes a range of a QTextDocument as RTF bytes for a Windows-1251 reader, with non-ASCII text
 * also given as Unicode control words. Writer walks the blocks and fragments of the range. It
 * builds each run's control words once per character format, and collects fonts and colours into
 * tables as it meets them. The body is therefore written first and put after the font and colour
 * tables it needs. RtfWriter clamps the requested range to the document before a Writer runs.
 */
#include "rtf_writer.h"

#include "text_encoding.h"

#include <QColor>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

namespace pelmark::richtext {
namespace {

// Windows-1251 fallbacks for the BMP, built once from the core's own table, the same on every
// system: 0 where the page has no byte.
const std::array<unsigned char, 0x10000> &windows1251Bytes()
{
    // The static lambda fills the 64K-entry table on first call; every later call returns the same
    // table.
    static const auto table = [] {
        auto bytes = std::make_unique<std::array<unsigned char, 0x10000>>();
        bytes->fill(0);
        for (int byte = 0x80; byte < 0x100; ++byte) {
            const char c = char(byte);
            const std::u16string decoded = encoding::decodeWindows1251(std::string_view(&c, 1));
            // Bytes that decode to more than one unit or to U+FFFD leave their entry 0. If two
            // bytes decode to one character, the higher byte wins, since it is written last.
            if (decoded.size() == 1 && decoded.front() != u'\uFFFD')
                (*bytes)[decoded.front()] = static_cast<unsigned char>(byte);
        }
        return bytes;
    }();
    return *table;
}

void appendUnicodeWord(int value, QByteArray &out)
{
    char buffer[16] = {'\\', 'u'};
    const auto end = std::to_chars(buffer + 2, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end - buffer);
}

class Writer {
public:
    explicit Writer(const QTextDocument &document) : m_document(document) {}

    QByteArray write(int start, int end)
    {
        // The reserve guesses about eight output bytes per character plus a little slack; it only
        // sizes the buffer.
        QByteArray body;
        body.reserve(qsizetype(end - start) * 8 + 64);
        bool firstBlock = true;
        // A block whose position equals end is still visited. A fragment at position 10 of length
        // 5, written with start 12 and end 20, gives from 12 and to 15, so its text is mid(2, 3).
        for (QTextBlock block = m_document.findBlock(start); block.isValid() && block.position() <= end;
             block = block.next()) {
            // \par separates blocks, so no paragraph mark follows the last block of the range.
            if (!firstBlock)
                body += "\\par\n";
            firstBlock = false;
            writeParagraphFormat(block, body);
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                const int position = fragment.position();
                const int from = std::max(position, start);
                const int to = std::min(position + fragment.length(), end);
                if (from < to)
                    writeRun(fragment.text().mid(from - position, to - from), fragment, body);
            }
        }

        QByteArray out = "{\\rtf1\\ansi\\ansicpg1251\\deff0\\uc1\n{\\fonttbl";
        for (qsizetype i = 0; i < m_fonts.size(); ++i) {
            out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset204 ";
            writeText(m_fonts[i], out);
            out += ";}";
        }
        // The colour table opens with an empty entry, so colour 0 stays the reader's default and
        // colorIndex numbers real colours from 1.
        out += "}\n{\\colortbl ;";
        for (const QColor &color : m_colors) {
            out += "\\red" + QByteArray::number(color.red()) + "\\green" + QByteArray::number(color.green()) +
                   "\\blue" + QByteArray::number(color.blue()) + ';';
        }
        out += "}\n";
        out += body;
        out += "}\n";
        return out;
    }

private:
    void writeParagraphFormat(const QTextBlock &block, QByteArray &out)
    {
        out += "\\pard";
        const Qt::Alignment alignment = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        if (alignment & Qt::AlignHCenter)
            out += "\\qc";
        else if (alignment & Qt::AlignRight)
            out += "\\qr";
        else if (alignment & Qt::AlignJustify)
            out += "\\qj";
        out += ' ';
    }

    int fontIndex(const QString &family)
    {
        // A linear search: a family already met reuses its index, so \fN numbers follow first use
        // in the text.
        const qsizetype found = m_fonts.indexOf(family);
        if (found >= 0)
            return int(found);
        m_fonts.append(family);
        return int(m_fonts.size() - 1);
    }

    int colorIndex(const QTextCharFormat &format)
    {
        // Returns 0, meaning the run gets no \cf word, when the format sets no foreground or sets
        // an empty brush.
        if (!format.hasProperty(QTextFormat::ForegroundBrush) || format.foreground().style() == Qt::NoBrush)
            return 0;
        const QColor color = format.foreground().color();
        for (std::size_t i = 0; i < m_colors.size(); ++i) {
            // Colours compare by rgb(), so two colours that differ only in alpha share one entry.
            if (m_colors[i].rgb() == color.rgb())
                return int(i) + 1;
        }
        m_colors.push_back(color);
        return int(m_colors.size());
    }

    void writeRun(const QString &text, const QTextFragment &fragment, QByteArray &out)
    {
        out += runHeader(fragment.charFormatIndex(), fragment.charFormat());
        writeText(text, out);
        out += '}';
    }

    // The control words that open a run of one format, made once per format of the document.
    const QByteArray &runHeader(int formatIndex, const QTextCharFormat &format)
    {
        // Headers are keyed by the document's format index, so runs with the same format reuse one
        // cached string.
        auto found = m_headers.find(formatIndex);
        if (found != m_headers.end())
            return found->second;
        const QFont font = format.font().resolve(m_document.defaultFont());
        // Half-points: 10.5 pt gives 21. A font with no point size, as when only a pixel size is
        // set, gets 24, which is 12 pt.
        const int halfPoints = int(std::lround(font.pointSizeF() > 0 ? font.pointSizeF() * 2 : 24));
        QByteArray header =
            "{\\f" + QByteArray::number(fontIndex(font.family())) + "\\fs" + QByteArray::number(halfPoints);
        if (font.bold())
            header += "\\b";
        if (font.italic())
            header += "\\i";
        if (font.underline())
            header += "\\ul";
        if (font.strikeOut())
            header += "\\strike";
        if (const int color = colorIndex(format))
            header += "\\cf" + QByteArray::number(color);
        header += ' ';
        // The returned reference stays valid as the map grows, because rehashing an unordered_map
        // does not move its elements.
        return m_headers.emplace(formatIndex, std::move(header)).first->second;
    }

    static void writeText(const QString &text, QByteArray &out)
    {
        const auto &fallbacks = windows1251Bytes();
        for (QChar qc : text) {
            const char16_t c = qc.unicode();
            // Backslash and braces are RTF syntax, so they are escaped with a backslash.
            if (c == '\\' || c == '{' || c == '}') {
                out += '\\';
                out += char(c);
            } else if (c == '\t') {
                out += "\\tab ";
            } else if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator || c == '\n') {
                out += "\\line ";
            } else if (c == QChar::Nbsp) {
                out += "\\~";
            } else if (c >= 0x20 && c < 0x80) {
                out += char(c);
            } else if (c >= 0x80 && c != QChar::ObjectReplacementCharacter) {
                // A character in the table gets its code page byte as two lowercase hex digits,
                // 0xC0 becoming \'c0. Any other character gets '?'. Control characters below 0x20
                // other than tab and line ends, and U+FFFC, are dropped.
                appendUnicodeWord(static_cast<short>(c), out);
                const unsigned char fallback = fallbacks[c];
                if (fallback) {
                    static constexpr char hex[] = "0123456789abcdef";
                    out += "\\'";
                    out += hex[fallback >> 4];
                    out += hex[fallback & 15];
                } else {
                    out += '?';
                }
            }
            // other control characters and object placeholders carry no text
        }
    }

    const QTextDocument &m_document;
    QStringList m_fonts;
    std::unordered_map<int, QByteArray> m_headers;
    std::vector<QColor> m_colors;
};

} // namespace

QByteArray RtfWriter::write(const QTextDocument &document)
{
    // characterCount counts the document's final paragraph separator, so subtracting one leaves it
    // out.
    return write(document, 0, document.characterCount() - 1);
}

QByteArray RtfWriter::write(const QTextDocument &document, int start, int end)
{
    // With 31 characters a range of 50 to 80 becomes 30 to 30. An empty document, with count 1,
    // clamps both ends to 0. The end is never before the start.
    start = std::clamp(start, 0, std::max(document.characterCount() - 1, 0));
    end = std::clamp(end, start, std::max(document.characterCount() - 1, 0));
    return Writer(document).write(start, end);
}

} // namespace pelmark::richtext
