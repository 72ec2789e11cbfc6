#pragma once

#include <QByteArrayView>
#include <QString>

#include <array>
#include <map>
#include <memory>

class QStringDecoder;

namespace pelmark::richtext {

// The system's own converter for a Windows or DOS code page: ICU's, through Qt, on Linux; Windows'
// own on Windows, where Qt converts nothing but Unicode and Latin-1.
class SystemCodePage final {
public:
    explicit SystemCodePage(int codePage);
    ~SystemCodePage();
    SystemCodePage(const SystemCodePage &) = delete;
    SystemCodePage &operator=(const SystemCodePage &) = delete;

    bool isValid() const;
    QString decode(QByteArrayView bytes);

private:
#ifdef Q_OS_WIN
    unsigned m_codePage;
#else
    std::unique_ptr<QStringDecoder> m_decoder;
#endif
};

// The Windows code page that an RTF \fcharset value names, or 0 when it names none.
int codePageForCharset(int charset);

// Decodes bytes in Windows and DOS code pages. Single-byte pages go through a 256-entry table
// built once per page; double-byte pages (932, 936, 949, 950, ...) through the system's converter,
// a whole run of bytes at a time so that lead and trail bytes stay together.
class CodePageDecoder final {
public:
    CodePageDecoder();
    ~CodePageDecoder();
    CodePageDecoder(const CodePageDecoder &) = delete;
    CodePageDecoder &operator=(const CodePageDecoder &) = delete;

    void decode(int codePage, QByteArrayView bytes, QString &out);

private:
    struct Page {
        std::unique_ptr<SystemCodePage> converter;
        std::array<char16_t, 256> table{};
        bool singleByte = false;
    };
    Page &page(int codePage);

    std::map<int, Page> m_pages;
};

} // namespace pelmark::richtext
