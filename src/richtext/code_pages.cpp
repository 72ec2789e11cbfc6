/*
 * Turns bytes in Windows and DOS code pages into QString text. codePageForCharset maps an RTF
 * charset number to a page, and CodePageDecoder::decode converts a run of bytes in that page. Each
 * page is set up on first use and cached in m_pages. Single-byte pages get a 256-entry table built
 * by decoding each byte alone through SystemCodePage, while double-byte pages keep their
 * SystemCodePage and decode whole runs. SystemCodePage wraps the Windows API on Windows and a
 * stateless QStringDecoder elsewhere.
 */
#include "code_pages.h"

#include <QStringDecoder>

#include <algorithm>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace pelmark::richtext {
namespace {

// Gives the converter name passed to QStringDecoder for a page, or nullptr for an unlisted page,
// which page() then reads as 1252.
const char *converterName(int codePage)
{
    switch (codePage) {
    case 437: return "IBM437";
    case 850: return "IBM850";
    case 866: return "IBM866";
    case 874: return "windows-874";
    case 932: return "windows-31j";
    case 936: return "GBK";
    case 949: return "windows-949";
    case 950: return "Big5";
    case 1250: return "windows-1250";
    case 1251: return "windows-1251";
    case 1252: return "windows-1252";
    case 1253: return "windows-1253";
    case 1254: return "windows-1254";
    case 1255: return "windows-1255";
    case 1256: return "windows-1256";
    case 1257: return "windows-1257";
    case 1258: return "windows-1258";
    case 1361: return "johab";
    case 10000: return "macintosh";
    default: return nullptr;
    }
}

bool isDoubleByte(int codePage)
{
    // These pages keep their converter in page(); every other valid page is reduced to a table.
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950 || codePage == 1361;
}

} // namespace

int codePageForCharset(int charset)
{
    switch (charset) {
    case 0: return 1252;
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 130: return 1361;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    case 255: return 850;
    default: return 0; // 1 (default), 2 (symbol) and unknown sets fall back to the document's page
    }
}

#ifdef Q_OS_WIN

SystemCodePage::SystemCodePage(int codePage) : m_codePage(unsigned(codePage)) {}
SystemCodePage::~SystemCodePage() = default;

bool SystemCodePage::isValid() const
{
    return IsValidCodePage(m_codePage);
}

QString SystemCodePage::decode(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return {};
    // The first call, with no buffer, returns the length in UTF-16 units; the second fills a
    // string of exactly that size.
    const int size = MultiByteToWideChar(m_codePage, 0, bytes.data(), int(bytes.size()), nullptr, 0);
    QString out(size, Qt::Uninitialized);
    MultiByteToWideChar(m_codePage, 0, bytes.data(), int(bytes.size()),
                        reinterpret_cast<wchar_t *>(out.data()), size);
    return out;
}

#else

SystemCodePage::SystemCodePage(int codePage)
{
    const char *name = converterName(codePage);
    // Stateless, so each decode() call starts fresh, and a lone byte decoded while a table is
    // built leaves nothing pending for the next.
    if (name)
        m_decoder = std::make_unique<QStringDecoder>(name, QStringConverter::Flag::Stateless);
}
SystemCodePage::~SystemCodePage() = default;

bool SystemCodePage::isValid() const
{
    return m_decoder && m_decoder->isValid();
}

QString SystemCodePage::decode(QByteArrayView bytes)
{
    // page() checks isValid() before it ever calls this.
    return m_decoder->decode(bytes);
}

#endif

CodePageDecoder::CodePageDecoder() = default;
CodePageDecoder::~CodePageDecoder() = default;

CodePageDecoder::Page &CodePageDecoder::page(int codePage)
{
    auto found = m_pages.find(codePage);
    if (found != m_pages.end())
        return found->second;

    // std::map keeps references stable, so the returned Page stays valid as later pages are added.
    Page &page = m_pages[codePage];
    // An unlisted page, including 0 from codePageForCharset, is decoded as 1252.
    auto converter = std::make_unique<SystemCodePage>(converterName(codePage) ? codePage : 1252);
    if (!converter->isValid()) {
        // Without a converter for the page, its bytes are taken as Latin-1.
        page.singleByte = true;
        for (int byte = 0; byte < 256; ++byte)
            page.table[std::size_t(byte)] = char16_t(byte);
        return page;
    }
    if (isDoubleByte(codePage)) {
        page.converter = std::move(converter);
        return page;
    }
    page.singleByte = true;
    for (int byte = 0; byte < 256; ++byte) {
        const char c = char(byte);
        const QString decoded = converter->decode(QByteArrayView(&c, 1));
        // A byte that decodes to nothing, or to more than one unit, becomes U+FFFD, so every byte
        // yields exactly one character.
        page.table[std::size_t(byte)] = decoded.size() == 1 ? decoded.front().unicode() : u'\uFFFD';
    }
    return page;
}

void CodePageDecoder::decode(int codePage, QByteArrayView bytes, QString &out)
{
    // Every page we read agrees with ASCII below 0x80; font names and most text need no
    // converter set up.
    if (std::all_of(bytes.begin(), bytes.end(), [](char byte) { return uchar(byte) < 0x80; })) {
        // Empty input also takes this path and creates no page.
        out += QLatin1StringView(bytes);
        return;
    }
    Page &p = page(codePage);
    if (p.singleByte) {
        for (char byte : bytes)
            out += QChar(p.table[static_cast<unsigned char>(byte)]);
        return;
    }
    out += p.converter->decode(bytes);
}

} // namespace pelmark::richtext
