/*
 * Prints a key-entry sheet on A4 pages of a paged paint device, measuring everything in points and
 * converting to device pixels only when drawing. SheetLayout runs twice over the same content. The
 * first pass has no painter: the drawing helpers return early, and it only moves the vertical
 * cursor and counts page breaks. The second pass paints, and knows the total for each page's «лист
 * N из M» footer. Each receipt line first reserves room for its header and all its cell rows, so a
 * line moves whole to the next page when it does not fit below.
 */
#include "sheet_paper.h"

#include "document_font.h"
#include "model_registry.h"
#include "sheet_text.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <optional>

namespace pelmark::sheet {
namespace {

QString qt(std::u16string_view text)
{
    // The view's data is passed with its explicit length, so the text needs no terminating zero.
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

QFont monospace(double points, bool bold = false)
{
    // Each size and weight builds a new font from the project's fixed-pitch font.
    QFont font = richtext::fixedPitchFont(points);
    font.setBold(bold);
    return font;
}

// All sizes in points. One pass lays the sheet out and counts the pages; a second paints it.
class SheetLayout {
public:
    // Laid out in points; painted on `device`, whose fonts and pixels the measures come from.
    SheetLayout(const KeyEntrySheet &sheet, const Model &model, const QString &date, QSizeF page,
                QPaintDevice &device)
        : m_sheet(sheet), m_model(model), m_date(date), m_page(page), m_metrics(device),
          m_unit(device.logicalDpiY() / 72.0)
    {
        // Cells are at least four zeros wide, even when every token is shorter.
        std::size_t longest = 4;
        for (const SheetLine &line : sheet.lines)
            for (const SheetCell &cell : line.cells)
                longest = std::max(longest, cell.token.size());
        // The widest token is measured as that many zeros in the fixed-pitch token font, plus 6
        // points of padding.
        m_cellWidth = advance(monospace(kTokenPoints), QString(int(longest), u'0')) + 6;
    }

    // Lays out (and paints, with a painter) every page; returns how many there are.
    int run(QPainter *painter, QPagedPaintDevice *device, int pageCount)
    {
        // Every field the passes change is reset here, so the same layout can run the counting
        // pass and then the painting pass.
        m_painter = painter;
        m_device = device;
        m_pageCount = pageCount;
        m_pageNumber = 1;
        m_y = 0;
        title();
        for (const SheetLine &line : m_sheet.lines)
            receiptLine(line);
        if (!m_sheet.closingMarker.empty())
            closing();
        footer();
        return m_pageNumber;
    }

private:
    static constexpr double kTokenPoints = 9;
    static constexpr double kCellHeight = 42;
    static constexpr double kHeaderHeight = 26;
    static constexpr double kFooterHeight = 18;
    static constexpr double kGap = 14;

    // The bottom band is kept for the footer, so blocks break before reaching it.
    double usableHeight() const { return m_page.height() - kFooterHeight; }
    int cellsPerRow(double firstWidth) const
    {
        // On a 510-point-wide paint area with 30-point cells and no marker cell this gives 17; at
        // least one cell always fits.
        return std::max(1, int((m_page.width() - firstWidth) / m_cellWidth));
    }

    // The width of `text` in points.
    double advance(const QFont &font, const QString &text) const
    {
        // QFontMetricsF measures in device pixels; dividing by m_unit (logical DPI / 72) gives
        // points.
        return QFontMetricsF(font, &m_metrics).horizontalAdvance(text) / m_unit;
    }
    QRectF pixels(const QRectF &points) const
    {
        // For a 600 DPI device m_unit is 600 / 72 ≈ 8.33, so a 10-point box is about 83 pixels.
        return {points.x() * m_unit, points.y() * m_unit, points.width() * m_unit, points.height() * m_unit};
    }

    void text(const QRectF &box, const QString &value, const QFont &font, int flags)
    {
        // No painter means the counting pass, which only needs the geometry.
        if (!m_painter)
            return;
        m_painter->setFont(font);
        m_painter->drawText(pixels(box), flags, value);
    }

    void frame(const QRectF &box, double penPoints, const QBrush &fill)
    {
        if (!m_painter)
            return;
        // The pen width is also given in points and scaled like the boxes.
        m_painter->setPen(QPen(Qt::black, penPoints * m_unit));
        m_painter->setBrush(fill);
        m_painter->drawRect(pixels(box));
    }

    void newPage()
    {
        // The footer is drawn before the page changes, because it shows the number of the page
        // being left.
        footer();
        if (m_painter)
            m_device->newPage();
        ++m_pageNumber;
        m_y = 0;
    }

    // Starts a new page unless `height` fits below; a block taller than a page starts at the top.
    void reserve(double height)
    {
        // At the top of a page (m_y 0) nothing breaks, so a block taller than a page starts there
        // instead of forcing page after page.
        if (m_y > 0 && m_y + height > usableHeight())
            newPage();
    }

    void footer()
    {
        // In the counting pass m_pageCount is 0, but nothing is drawn there.
        const QString label = QStringLiteral("лист %1 из %2").arg(m_pageNumber).arg(m_pageCount);
        text(QRectF(0, m_page.height() - kFooterHeight, m_page.width(), kFooterHeight), label, monospace(8),
             Qt::AlignRight | Qt::AlignBottom);
    }

    void title()
    {
        text(QRectF(0, m_y, m_page.width(), 24), qt(kTitle), monospace(16, true),
             Qt::AlignLeft | Qt::AlignTop);
        // The title advances 26 points against a 24-point box, which leaves a 2-point gap below
        // it.
        m_y += 26;
        const QString about = QStringLiteral("%1 · ширина %2 · маркер «%3» · %4")
                                  .arg(qt(m_model.caption))
                                  .arg(m_model.width)
                                  .arg(qt(m_model.marker), m_date);
        text(QRectF(0, m_y, m_page.width(), 16), about, monospace(10), Qt::AlignLeft | Qt::AlignTop);
        m_y += 16;
        // The note about an unaligned text appears only when the layout was abandoned, and adds 14
        // points to the title.
        if (m_sheet.outcome == LayoutOutcome::Abandoned) {
            text(QRectF(0, m_y, m_page.width(), 14),
                 QStringLiteral(
                     "Текст длиннее 100 строк: строки не выровнены, коды даны для текста как есть."),
                 monospace(8), Qt::AlignLeft | Qt::AlignTop);
            m_y += 14;
        }
        m_y += kGap;
    }

    // The marker cell: as wide as the marker needs, labelled instead of numbered.
    double markerWidth(std::u16string_view marker) const
    {
        return advance(monospace(kTokenPoints), qt(marker)) + 8;
    }

    void cell(double x, const QString &label, const QString &character, const QString &token, double width,
              bool uncoded)
    {
        // A character the chart lacks stands out in grey with a heavy frame, on any printer.
        frame(QRectF(x, m_y, width, kCellHeight), uncoded ? 2.0 : 0.5,
              uncoded ? QBrush(QColor(215, 215, 215)) : QBrush(Qt::NoBrush));
        // The position label sits in the top 9 points of the 42-point cell, the character in the
        // middle 17, and the token in the bottom 13.
        text(QRectF(x + 2, m_y + 1, width - 4, 9), label, monospace(6), Qt::AlignLeft | Qt::AlignTop);
        text(QRectF(x, m_y + 9, width, 17), character, monospace(13, true),
             Qt::AlignHCenter | Qt::AlignVCenter);
        text(QRectF(x, m_y + 27, width, 13), token, monospace(kTokenPoints),
             Qt::AlignHCenter | Qt::AlignVCenter);
    }

    void header(const SheetLine &line)
    {
        const QString label = QStringLiteral("Строка %1 из %2").arg(line.number).arg(m_sheet.lines.size());
        text(QRectF(0, m_y, 150, kHeaderHeight - 6), label, monospace(11, true),
             Qt::AlignLeft | Qt::AlignVCenter);
        // The line as the register prints it, in a box exactly the model's width.
        const QFont font = monospace(11);
        const double charWidth = advance(font, QStringLiteral("0"));
        // The box holds exactly model.width zero-widths plus 4 points of padding on each side; the
        // text box below is inset by the same 4 points.
        const QRectF box(150, m_y, charWidth * double(m_model.width) + 8, kHeaderHeight - 6);
        frame(box, 0.8, Qt::NoBrush);
        QString printed = qt(line.printed);
        // Text longer than the model's width is cut to it, so it never runs past the box.
        if (printed.size() > qsizetype(m_model.width))
            printed.truncate(qsizetype(m_model.width));
        text(box.adjusted(4, 0, -4, 0), printed, font, Qt::AlignLeft | Qt::AlignVCenter);
        m_y += kHeaderHeight;
    }

    void receiptLine(const SheetLine &line)
    {
        const double first = line.marker.empty() ? 0 : markerWidth(line.marker);
        const int perRow = cellsPerRow(first);
        // Ceiling division: 35 cells at 17 per row give 3 rows. A line with no cells still counts
        // one row.
        const int rows =
            std::max(1, int((line.cells.size() + std::size_t(perRow) - 1) / std::size_t(perRow)));
        // Header and all rows are reserved together. After this, the per-row reserve below can
        // only break when the line alone is taller than a page.
        reserve(kHeaderHeight + rows * kCellHeight);
        header(line);
        double x = 0;
        if (!line.marker.empty()) {
            cell(0, QStringLiteral("маркер"), QString(), qt(line.marker), first, false);
            // Continuation rows start at the same x, so the cells line up beneath the marker
            // cell's column.
            x = first;
        }
        int inRow = 0;
        for (const SheetCell &c : line.cells) {
            // A full row moves down one cell height before the next cell is drawn.
            if (inRow == perRow) {
                m_y += kCellHeight;
                reserve(kCellHeight);
                x = first;
                inRow = 0;
            }
            cell(x, QString::number(c.position), QString(QChar(shownCharacter(c.character))), qt(c.token),
                 m_cellWidth, c.uncoded);
            x += m_cellWidth;
            ++inRow;
        }
        // Adds the last row's height and the gap to the next receipt line.
        m_y += kCellHeight + kGap;
    }

    void closing()
    {
        reserve(kCellHeight);
        const double width = markerWidth(m_sheet.closingMarker);
        // The closing marker reuses the cell layout, with kEnd as its label and no character.
        cell(0, qt(kEnd), QString(), qt(m_sheet.closingMarker), width, false);
        text(QRectF(width + 8, m_y, m_page.width() - width - 8, kCellHeight),
             QStringLiteral("конец листинга: после этого кода ввод закончен"), monospace(9),
             Qt::AlignLeft | Qt::AlignVCenter);
        m_y += kCellHeight;
    }

    const KeyEntrySheet &m_sheet;
    const Model &m_model;
    QString m_date;
    QSizeF m_page;
    QPaintDevice &m_metrics;
    double m_unit;
    double m_cellWidth = 0;
    QPainter *m_painter = nullptr;
    QPagedPaintDevice *m_device = nullptr;
    int m_pageCount = 0;
    int m_pageNumber = 1;
    double m_y = 0;
};

} // namespace

bool printSheet(QPagedPaintDevice &device, const KeyEntrySheet &sheet, const Model &model,
                const QString &date)
{
    // Page size, orientation and margins are set before paintRect is read, so the layout uses the
    // final printable area.
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageOrientation(QPageLayout::Portrait);
    device.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    const QRectF paper = device.pageLayout().paintRect(QPageLayout::Point);
    SheetLayout layout(sheet, model, date, paper.size(), device);
    // The counting pass returns the page count; the painting pass repeats the same layout and so
    // breaks pages at the same places.
    const int pages = layout.run(nullptr, nullptr, 0);
    QPainter painter;
    // Nothing is painted when the device cannot be opened; the result otherwise is whether ending
    // the painter succeeded.
    if (!painter.begin(&device))
        return false;
    layout.run(&painter, &device, pages);
    return painter.end();
}

} // namespace pelmark::sheet
