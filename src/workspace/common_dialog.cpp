/*
 * Extracts the extension of one entry of a "Description|pattern|…" filter; anything else the
 * shared dialog object does belongs to its implementations.
 */
#include "common_dialog.h"

namespace pelmark::workspace {

CommonDialog::CommonDialog(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("dlgCommonDialog"));
}

QString CommonDialog::extensionFor(const QString &filter, int index, const QString &fallback)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    if (index < 0 || 2 * index + 1 >= parts.size())
        return fallback;
    // With "Text|*.txt;*.log|All|*.*", index 0 reads "*.txt", the first pattern of its entry,
    // giving "txt". Index 1 reads "*.*", whose "*" gives the fallback, and index 2 needs part 5 of
    // 4, which also gives the fallback.
    const QString pattern = parts[2 * index + 1].split(QLatin1Char(';')).constFirst().trimmed();
    const QString extension = pattern.mid(2);
    if (!pattern.startsWith(QLatin1String("*.")) || extension.isEmpty() ||
        extension.contains(QLatin1Char('*')) || extension.contains(QLatin1Char('?')))
        return fallback; // all files: the dialog's own default
    return extension;
}

} // namespace pelmark::workspace
