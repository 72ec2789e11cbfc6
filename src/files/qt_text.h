#pragma once

#include <QFile>
#include <QString>

#include <string>
#include <string_view>

// The one place where the core's UTF-16 strings meet QString, and where the cliche's CR LF line
// ends meet the '\n' that Qt's text boxes hold.
namespace pelmark {

inline QString toQString(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

inline std::u16string toU16String(const QString &text)
{
    return text.toStdU16String();
}

// CR LF and a lone CR become '\n', as a QTextDocument holds line ends.
inline QString toLfLineEnds(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// '\n' becomes CR LF, as the cliche and the listing hold line ends.
inline QString toCrLfLineEnds(QString text)
{
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

// A file name as the core's file functions take it, and back: the system's own bytes on Linux,
// UTF-8 on Windows, where the core opens files by their wide names.
inline std::string toCorePath(const QString &path)
{
#ifdef Q_OS_WIN
    return path.toStdString();
#else
    return QFile::encodeName(path).toStdString();
#endif
}

inline QString fromCorePath(const std::string &path)
{
#ifdef Q_OS_WIN
    return QString::fromStdString(path);
#else
    return QFile::decodeName(path.c_str());
#endif
}

} // namespace pelmark
