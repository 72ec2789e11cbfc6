/*
 * Edits the font part of CommonDialog::Values together with its colour. setChoice fills the family
 * box, the size spin box, the four style check boxes and the stored colour; the caller then runs
 * the dialog, and takeChoice copies the controls back into the values. The colour has no control
 * of its own: it lives in m_color, is changed through the colour button's QColorDialog and is
 * shown on that button as a swatch.
 */
#include "font_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace pelmark::workspace {

FontDialog::FontDialog(QWidget *parent)
    : QDialog(parent), m_family(new QFontComboBox(this)), m_size(new QDoubleSpinBox(this)),
      m_bold(new QCheckBox(tr("Полужирный"), this)), m_italic(new QCheckBox(tr("Курсив"), this)),
      m_strikeOut(new QCheckBox(tr("Зачёркнутый"), this)),
      m_underline(new QCheckBox(tr("Подчёркнутый"), this)), m_colorButton(new QPushButton(this))
{
    setObjectName(QStringLiteral("FontDialog"));
    setWindowTitle(tr("Шрифт"));
    m_size->setRange(1, 1638);
    m_size->setDecimals(1);
    auto *form = new QFormLayout(this);
    form->addRow(tr("Шрифт:"), m_family);
    form->addRow(tr("Размер:"), m_size);
    form->addRow(m_bold);
    form->addRow(m_italic);
    form->addRow(m_strikeOut);
    form->addRow(m_underline);
    form->addRow(tr("Цвет:"), m_colorButton);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_colorButton->setObjectName(QStringLiteral("cmdColor"));
    m_colorButton->setAccessibleName(tr("Цвет"));
    connect(m_colorButton, &QPushButton::clicked, this, &FontDialog::showColor);
}

void FontDialog::setChoice(const CommonDialog::Values &values)
{
    m_family->setCurrentFont(QFont(values.fontName));
    m_size->setValue(values.fontSize);
    m_bold->setChecked(values.fontBold);
    m_italic->setChecked(values.fontItalic);
    m_strikeOut->setChecked(values.fontStrikethru);
    m_underline->setChecked(values.fontUnderline);
    m_color = values.color;
    // The swatch is redrawn here as well, since m_color has changed without going through
    // showColor.
    showSwatch();
}

void FontDialog::takeChoice(CommonDialog::Values &values) const
{
    values.fontName = m_family->currentFont().family();
    values.fontSize = m_size->value();
    values.fontBold = m_bold->isChecked();
    values.fontItalic = m_italic->isChecked();
    values.fontStrikethru = m_strikeOut->isChecked();
    values.fontUnderline = m_underline->isChecked();
    values.color = m_color;
}

void FontDialog::showColor()
{
    const QColor chosen = QColorDialog::getColor(m_color, this);
    // An invalid colour means the colour dialog was cancelled, so the old colour and swatch stay.
    if (chosen.isValid()) {
        m_color = chosen;
        showSwatch();
    }
}

// The button shows the colour itself, framed so that white shows too; a hex code means nothing
// to most people.
void FontDialog::showSwatch()
{
    QPixmap swatch(48, 16);
    swatch.fill(m_color);
    QPainter frame(&swatch);
    frame.setPen(palette().color(QPalette::WindowText));
    // The rectangle is one pixel smaller on the right and bottom. With a one-pixel pen, drawRect
    // covers one pixel more than the rectangle's size, and that pixel would fall outside the 48 by
    // 16 pixmap.
    frame.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    frame.end();
    // The text is cleared so that the button shows the swatch alone.
    m_colorButton->setText(QString());
    m_colorButton->setIcon(QIcon(swatch));
    m_colorButton->setIconSize(swatch.size());
}

} // namespace pelmark::workspace
