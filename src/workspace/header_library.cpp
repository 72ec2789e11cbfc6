/*
 * Keeps a list of header files read from one folder, and writes, renames and trashes them. scan
 * rebuilds m_headers and the skipped counts from scratch, reading each .txt file up to a size
 * limit, decoding it and normalising its line ends. filtered returns pointers into that list,
 * which stay valid only until the next scan. save, rename and remove work on the files directly
 * and leave m_headers as it is, so a caller scans again to see their effect. Names typed by users
 * pass through fileNameFor before any path is built from them.
 */
#include "header_library.h"

#include "file_writing.h"
#include "input_file.h"
#include "qt_text.h"
#include "text_encoding.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryFile>

#include <algorithm>

#include <filesystem>

namespace pelmark::workspace {
namespace {

const QString kExtension = QStringLiteral(".txt");
// A header is a few lines; a larger file in the folder is something else.
constexpr std::uintmax_t kMaxHeaderBytes = 1 << 20;

} // namespace

QString LibraryHeader::firstLine() const
{
    // The text before the first CR LF, trimmed; a header with no CR LF gives its whole text,
    // trimmed.
    return text.section(QStringLiteral("\r\n"), 0, 0).trimmed();
}

namespace {

// Names that are not UTF-8 (an old program's Windows-1251, say) never reach a QDir listing; they
// are counted here, so that a header's file is never quietly missing. Windows names are UTF-16.
int countNamesNotInUtf8(const QString &folder)
{
#ifdef Q_OS_WIN
    Q_UNUSED(folder);
    return 0;
#else
    int count = 0;
    std::error_code error;
    // An error opening or advancing the iterator ends the loop quietly and keeps the count found
    // so far.
    for (std::filesystem::directory_iterator it(QFile::encodeName(folder).toStdString(), error), end;
         !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // A fresh decoder is made for each name, so an error in one name carries no state into the
        // next.
        QStringDecoder utf8(QStringDecoder::Utf8);
        [[maybe_unused]] const QString decoded = utf8(QByteArrayView(name.data(), qsizetype(name.size())));
        if (utf8.hasError())
            ++count;
    }
    return count;
#endif
}

} // namespace

HeaderLibrary::HeaderLibrary(QString folder) : m_folder(std::move(folder)) {}

QString HeaderLibrary::pathFor(const QString &name) const
{
    return QDir(m_folder).filePath(name + kExtension);
}

bool HeaderLibrary::scan(QString *error)
{
    // Both are cleared first, so a failed scan leaves no headers and no count from an earlier
    // folder.
    m_headers.clear();
    m_skipped = 0;
    const QFileInfo folder(m_folder);
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (!folder.exists())
        return fail(QStringLiteral("папки «%1» нет").arg(QDir::toNativeSeparators(m_folder)));
    if (!folder.isDir())
        return fail(QStringLiteral("«%1» не папка").arg(QDir::toNativeSeparators(m_folder)));
    if (!folder.isReadable())
        return fail(QStringLiteral("папку «%1» не прочитать").arg(QDir::toNativeSeparators(m_folder)));
    m_badNames = countNamesNotInUtf8(m_folder);
    // The bad names start the skipped count, since the listing below never sees them.
    m_skipped = m_badNames;
    const QFileInfoList entries =
        QDir(m_folder).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        // A folder named like a header, such as "old.txt", is skipped too, through the isFile
        // check.
        if (!entry.fileName().endsWith(kExtension, Qt::CaseInsensitive) || !entry.isFile()) {
            ++m_skipped;
            continue;
        }
        std::string reason;
        const std::optional<std::string> bytes =
            files::readInputFile(toCorePath(entry.filePath()), reason, kMaxHeaderBytes);
        // A NUL byte is taken as the sign of a binary file. The reason text is not used here; the
        // file is only counted as skipped.
        if (!bytes || bytes->find('\0') != std::string::npos) {
            ++m_skipped; // a device, a pipe, too large, unreadable or binary
            continue;
        }
        // completeBaseName drops only the last suffix, so "a.b.txt" becomes "a.b".
        m_headers.append({entry.completeBaseName(), entry.filePath(),
                          toQString(encoding::toClicheLineEnds(encoding::decodeText(*bytes))),
                          entry.lastModified()});
    }
    return true;
}

namespace {

// Russian readers take ё and е for one letter, and most headers are typed without the dots.
QString searchForm(QString text)
{
    return text.replace(QChar(0x0451), QChar(0x0435)).replace(QChar(0x0401), QChar(0x0415));
}

} // namespace

QList<const LibraryHeader *> HeaderLibrary::filtered(const QString &query) const
{
    QList<const LibraryHeader *> out;
    const QString wanted = searchForm(query.trimmed());
    // An empty or all-space query keeps every header; the returned pointers refer into m_headers.
    for (const LibraryHeader &header : m_headers) {
        if (wanted.isEmpty() || searchForm(header.name).contains(wanted, Qt::CaseInsensitive) ||
            searchForm(header.text).contains(wanted, Qt::CaseInsensitive))
            out.append(&header);
    }
    return out;
}

QString HeaderLibrary::fileNameFor(const QString &name)
{
    QString out;
    for (QChar c : name) {
        // Each forbidden or control character becomes a space rather than vanishing, so the words
        // on either side stay apart; simplified then collapses runs of spaces.
        if (c.unicode() < 0x20 || QStringLiteral("<>:\"/\\|?*").contains(c))
            out += QLatin1Char(' ');
        else
            out += c;
    }
    out = out.simplified();
    while (out.endsWith(QLatin1Char('.')) || out.endsWith(QLatin1Char(' ')))
        out.chop(1);
    static const QStringList devices = {QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                        QStringLiteral("NUL")};
    const QString stem = out.section(QLatin1Char('.'), 0, 0).toUpper();
    // Only the part before the first dot is checked, and only COM or LPT followed by exactly one
    // character that is a digit. So "nul.txt" becomes "_nul.txt", while "COM10" is left alone.
    if (devices.contains(stem) ||
        ((stem.startsWith(QLatin1String("COM")) || stem.startsWith(QLatin1String("LPT"))) &&
         stem.size() == 4 && stem.back().isDigit()))
        out.prepend(QLatin1Char('_'));
    // The length is cut after every other step, so a long first line still gives a usable name.
    return out.left(120);
}

QString HeaderLibrary::proposedName(const QString &text)
{
    // Only the first line counts, whether lines end in LF, CR LF or CR alone; an empty result
    // falls back to a fixed name.
    const QString name = fileNameFor(text.section(QLatin1Char('\n'), 0, 0).section(QLatin1Char('\r'), 0, 0));
    return name.isEmpty() ? QStringLiteral("Клише") : name;
}

HeaderLibrary::SaveResult HeaderLibrary::save(const QString &name, const QString &text, bool replace,
                                              QString *error)
{
    const QString fileName = fileNameFor(name);
    if (fileName.isEmpty()) {
        if (error)
            *error = QStringLiteral("у клише нет имени");
        return SaveResult::Failed;
    }
    const QString path = pathFor(fileName);
    // Replacing goes through writeFileSafely and does no existence check.
    if (replace)
        return richtext::writeFileSafely(path, text.toUtf8(), error) ? SaveResult::Saved : SaveResult::Failed;
    // A new header is written beside its place and then put there without replacing anything:
    // of two programs saving the same name at once, one gets its file and the other hears Exists.
    if (QFileInfo::exists(path))
        return SaveResult::Exists;
    // The temporary file is made in the same folder, so the rename stays within one file system.
    QTemporaryFile temporary(QDir(m_folder).filePath(QStringLiteral(".pelmark-XXXXXX")));
    const QByteArray bytes = text.toUtf8();
    // A short write or a failed flush counts as a failure too. The reason given depends only on
    // whether Qt reports a resource error.
    if (!temporary.open() || temporary.write(bytes) != bytes.size() || !temporary.flush()) {
        if (error)
            *error = temporary.error() == QFileDevice::ResourceError
                         ? QStringLiteral("на диске не хватает места")
                         : QStringLiteral("нет прав на запись в эту папку");
        return SaveResult::Failed;
    }
    // Renamed by the temporary file itself, which on Windows holds its own handle; a rename never
    // replaces a file that is there.
    if (!temporary.rename(path))
        return QFileInfo::exists(path) ? SaveResult::Exists : SaveResult::Failed;
    // Without this, the QTemporaryFile destructor would delete the file just renamed into place.
    temporary.setAutoRemove(false);
    // QTemporaryFile creates its file readable and writable by its owner only; the header is
    // opened for reading by group and others, since the folder is shared.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return SaveResult::Saved;
}

bool HeaderLibrary::rename(const LibraryHeader &header, const QString &newName, QString *error)
{
    const QString fileName = fileNameFor(newName);
    // The existence check keeps an existing header from being overwritten. One error text covers
    // both that case and a failed rename.
    if (fileName.isEmpty() || QFileInfo::exists(pathFor(fileName)) ||
        !QFile::rename(header.path, pathFor(fileName))) {
        if (error)
            *error = fileName.isEmpty() ? QStringLiteral("у клише нет имени")
                                        : QStringLiteral("клише «%1» уже есть или файл занят").arg(fileName);
        return false;
    }
    return true;
}

bool HeaderLibrary::remove(const LibraryHeader &header, QString *error)
{
    // No plain delete is tried when the trash fails: the file stays where it is and false is
    // returned.
    if (QFile::moveToTrash(header.path))
        return true;
    if (error)
        *error = QStringLiteral("не удалось переместить «%1» в корзину").arg(header.name);
    return false;
}

} // namespace pelmark::workspace
