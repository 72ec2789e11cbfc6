#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QString>

// The built pelmark-convert, found from the test program's own folder, so that the path holds
// wherever the build tree is seen from (under Wine, the build machine's paths mean nothing).
inline QString converterPath()
{
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral(PELMARK_CONVERT));
}
