#pragma once

#include "key_entry_sheet.h"

#include <QDate>
#include <QString>

class QPagedPaintDevice;

namespace pelmark {

struct Model;

namespace sheet {

// Prints the sheet on A4 pages of `device` (a printer, or a PDF writer): a title, then per
// receipt line its number, the line as printed in a box of the model's width, and a grid of
// cells (position, character, code) that wraps at the page's width and is never split. Pages
// break between receipt lines where they can and are numbered «лист 1 из 2». Returns false when
// the device cannot be painted on.
// The date as a sheet shows it: 11.12.2026.
inline QString sheetDate(const QDate &date = QDate::currentDate())
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

bool printSheet(QPagedPaintDevice &device, const KeyEntrySheet &sheet, const Model &model,
                const QString &date);

} // namespace sheet
} // namespace pelmark
