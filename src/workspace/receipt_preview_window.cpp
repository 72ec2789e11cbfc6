/*
 * Shows a typed cliche laid out as the chosen model would print it, and lists every model with
 * whether the cliche fits it. The window holds the current Model and cliche. setCliche, setModel
 * and modelsChanged each end in refresh, and the first and last of these rebuild or update the
 * chooser through fillChooser first. refresh recomputes the preview, requisite problems, summary
 * and button states from those two values. ChooserDelegate draws the chooser's rows from the data
 * roles that captionItem and modelItem store. Picking a row copies the registry's model and
 * refreshes; only a user's pick emits modelChosen.
 */
#include "receipt_preview_window.h"

#include "cliche_problems.h"
#include "key_entry_sheet.h"
#include "lookalikes.h"
#include "model_fit.h"
#include "model_registry.h"
#include "qt_text.h"
#include "receipt_preview.h"
#include "receipt_tape.h"
#include "requisites.h"
#include "sheet_paper.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <map>

namespace pelmark::workspace {
namespace {

// Caption rows carry none of these roles, so kModelRole reads as invalid on them, which the
// chooser's change handler uses to ignore captions.
constexpr int kModelRole = Qt::UserRole + 1;    // the model's id
constexpr int kIndentedRole = Qt::UserRole + 2; // a model under its group's caption
constexpr int kVerdictRole = Qt::UserRole + 3;  // whether the cliche fits the model, in words

// Draws the chooser's list: the models of a group indented under its caption, and beside every
// model whether the cliche fits it. Both are drawn, not typed, so that typing a model's first
// letters finds it.
class ChooserDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The item is drawn in a rect shifted right for indented rows, but the verdict uses the
    // unshifted rect, so every verdict lines up at the right edge one average character width in.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem indented = option;
        if (index.data(kIndentedRole).toBool())
            indented.rect.adjust(indent(option), 0, 0, 0);
        QStyledItemDelegate::paint(painter, indented, index);
        const QString verdict = index.data(kVerdictRole).toString();
        if (verdict.isEmpty())
            return;
        painter->save();
        // Fitting is told by the verdict's prefix, the same test fillChooser uses to decide
        // whether the fitting set changed.
        const bool fits = verdict.startsWith(toQString(kFits));
        // On the highlighted row the highlight's own text colour keeps it readable.
        const bool highlighted = option.state & QStyle::State_Selected;
        painter->setPen(highlighted ? option.palette.color(QPalette::HighlightedText)
                        : fits      ? QColor(0x1b, 0x7a, 0x2e)
                                    : option.palette.color(QPalette::PlaceholderText));
        painter->drawText(option.rect.adjusted(0, 0, -gap(option), 0), Qt::AlignRight | Qt::AlignVCenter,
                          verdict);
        painter->restore();
    }
    // The popup's width comes from sizeHintForColumn, so the indent and the verdict must be
    // counted here. For example, with a 7 px average character and a 70 px verdict, a row grows by
    // 3 × 7 + 70 = 91 px.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (index.data(kIndentedRole).toBool())
            size.rwidth() += indent(option);
        const QString verdict = index.data(kVerdictRole).toString();
        if (!verdict.isEmpty())
            size.rwidth() += 3 * gap(option) + option.fontMetrics.horizontalAdvance(verdict);
        return size;
    }

private:
    // The indent is the width of four spaces in the row's own font, so it scales with the desktop
    // font.
    static int indent(const QStyleOptionViewItem &option)
    {
        return option.fontMetrics.horizontalAdvance(QStringLiteral("    "));
    }
    static int gap(const QStyleOptionViewItem &option) { return option.fontMetrics.averageCharWidth(); }
};

QStandardItem *captionItem(const QString &caption)
{
    auto *heading = new QStandardItem(caption);
    heading->setFlags(Qt::NoItemFlags); // a caption: neither the mouse nor the keys choose it
    heading->setData(QStringLiteral("заголовок группы"), Qt::AccessibleDescriptionRole);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    return heading;
}

// The row reads "caption — width". The id in kModelRole is what the chooser looks models up by,
// since the text is not unique.
QStandardItem *modelItem(const ModelFit &fit, bool indented)
{
    const Model &entry = *fit.model;
    auto *item = new QStandardItem(QStringLiteral("%1 — %2").arg(toQString(entry.caption)).arg(entry.width));
    item->setData(QString::fromStdString(entry.id), kModelRole);
    item->setData(indented, kIndentedRole);
    // Painted beside the caption, and told as well: to the mouse and to a screen reader.
    const QString verdict = toQString(fit.verdict());
    item->setData(verdict, kVerdictRole);
    item->setData(verdict, Qt::ToolTipRole);
    item->setData(verdict, Qt::AccessibleDescriptionRole);
    return item;
}

// The first kNamedProblems of `items`, then how many more there are.
template <typename Item, typename Describe, typename More>
QStringList named(const std::vector<Item> &items, Describe &&describe, More &&more)
{
    // With kNamedProblems at 3 and five items, three are described and then more(2) is added.
    QStringList out;
    for (std::size_t i = 0; i < items.size() && i < kNamedProblems; ++i)
        out << toQString(describe(items[i]));
    if (items.size() > kNamedProblems)
        out << toQString(more(items.size() - kNamedProblems));
    return out;
}

// A cliche coded as typed replaces the overflow clause entirely. Missing characters are appended
// independently of either case.
QString summaryOf(const ReceiptPreview &preview)
{
    const ClicheProblems problems = findProblems(preview);
    QString text = QStringLiteral("Строк: %1 из %2 · ширина %3")
                       .arg(preview.lines.size())
                       .arg(kMaxLayoutLines)
                       .arg(preview.width);
    const auto overflow = [&](const LineOverflow &o) { return describe(o, problems.width); };
    const auto missing = [](const MissingCharacter &m) { return describe(m); };
    if (problems.codedAsTyped())
        text += QStringLiteral(" · ") + toQString(describeCodedAsTyped());
    else if (problems.overflows.empty())
        text += QStringLiteral(" · все строки помещаются");
    else
        text += QStringLiteral(" · ") +
                named(problems.overflows, overflow, describeMoreOverflows).join(QStringLiteral(", "));
    if (!problems.missing.empty())
        text += QStringLiteral(" · ") + toQString(kMissingCharacters) + QStringLiteral(": ") +
                named(problems.missing, missing, describeMoreMissing).join(QStringLiteral(", "));
    return text;
}

// Why there is no key-entry sheet: the lines that are too long, and by how much.
QString noSheetReason(const ReceiptPreview &preview)
{
    // Only overflows are named here; refresh uses this text only when the preview does not fit.
    const ClicheProblems problems = findProblems(preview);
    const auto overflow = [&](const LineOverflow &o) { return describe(o, problems.width); };
    return QStringLiteral("Карты ввода нет: ") +
           named(problems.overflows, overflow, describeMoreOverflows).join(QStringLiteral("; "));
}

} // namespace

// fillChooser runs before the handlers are connected and setModel after, so the first refresh
// happens exactly once: directly when the chooser already shows the model, through the change
// handler otherwise.
ReceiptPreviewWindow::ReceiptPreviewWindow(const Model &model, QWidget *parent)
    : QMainWindow(parent), m_model(model), m_chooser(new QComboBox(this)), m_tape(new ReceiptTape(this)),
      m_summary(new QLabel(this)), m_sheetButton(new QPushButton(QStringLiteral("Карта ввода…"), this)),
      m_lookalikesButton(new QPushButton(QStringLiteral("Заменить похожими"), this))
{
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(QStringLiteral("Предпросмотр чека"));
    m_chooser->setObjectName(QStringLiteral("cboModel"));
    m_chooser->setAccessibleName(QStringLiteral("Модель ККМ"));
    m_tape->setObjectName(QStringLiteral("txtTape"));
    m_tape->setAccessibleName(QStringLiteral("Чек"));
    m_summary->setObjectName(QStringLiteral("lblSummary"));
    m_summary->setAccessibleName(QStringLiteral("Итог проверки"));
    m_summary->setWordWrap(true);
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_sheetButton->setObjectName(QStringLiteral("cmdKeyEntrySheet"));
    connect(m_sheetButton, &QPushButton::clicked, this, &ReceiptPreviewWindow::keyEntrySheetRequested);
    m_lookalikesButton->setObjectName(QStringLiteral("cmdLookalikes"));
    connect(m_lookalikesButton, &QPushButton::clicked, this, &ReceiptPreviewWindow::lookalikesRequested);

    auto *content = new QWidget(this);
    setCentralWidget(content);
    auto *layout = new QVBoxLayout(content);
    auto *top = new QHBoxLayout;
    top->addWidget(m_chooser, 1);
    top->addWidget(m_lookalikesButton);
    top->addWidget(m_sheetButton);
    layout->addLayout(top);
    layout->addWidget(m_tape, 1, Qt::AlignHCenter);
    layout->addWidget(m_summary);
    fillChooser();
    // An invalid id (a caption, or index -1) is ignored. Otherwise m_model becomes a copy of the
    // registry's model with that id.
    connect(m_chooser, &QComboBox::currentIndexChanged, this, [this](int index) {
        const QVariant id = m_chooser->itemData(index, kModelRole);
        if (const Model *chosen =
                id.isValid() ? modelRegistry().findId(id.toString().toStdString()) : nullptr) {
            m_model = *chosen;
            refresh();
        }
    });
    // activated fires only on a user's choice, not on setCurrentIndex, so setModel and rebuilds
    // never emit modelChosen.
    connect(m_chooser, &QComboBox::activated, this, [this] { emit modelChosen(m_model); });
    setModel(model);
    resize(sizeHint().width(), 420);
}

// The models the cliche fits first, as a list of their own; then all 26 in the model menu's
// order, each group under its caption; beside every model, whether the cliche fits it.
void ReceiptPreviewWindow::fillChooser(bool always)
{
    // Verdicts for every model are computed from the current cliche on each call; only the list's
    // rebuild is skipped.
    const std::vector<ModelFit> fits = fitsOfEveryModel(toU16String(m_cliche));
    std::vector<std::pair<std::string, std::u16string>> verdicts;
    verdicts.reserve(fits.size());
    for (const ModelFit &fit : fits)
        verdicts.emplace_back(fit.model->id, fit.verdict());
    if (!always && verdicts == m_shownVerdicts)
        return;
    // The same models fit, in the same order: only the words beside them change, in place. The
    // list is rebuilt, and measured again, only when a model joins or leaves the fitting ones.
    const auto sameModels = [&] {
        return verdicts.size() == m_shownVerdicts.size() &&
               std::equal(verdicts.begin(), verdicts.end(), m_shownVerdicts.begin(),
                          [](const auto &a, const auto &b) {
                              return a.first == b.first &&
                                     a.second.starts_with(kFits) == b.second.starts_with(kFits);
                          });
    };
    // Both rows of a model (fitting section and its group) get their new words in updateVerdicts
    // without resetting the list or its selection.
    if (!always && sameModels()) {
        updateVerdicts(verdicts);
        m_shownVerdicts = std::move(verdicts);
        return;
    }
    m_shownVerdicts = std::move(verdicts);
    auto *items = new QStandardItemModel(m_chooser);
    // The fitting section gets its caption only when the first entry of `fits` fits; the loop
    // below then lists every fitting model under it.
    if (fits.front().fits())
        items->appendRow(captionItem(QStringLiteral("Подходят этому клише")));
    for (const ModelFit &fit : fits) {
        if (fit.fits())
            items->appendRow(modelItem(fit, true));
    }
    // fitOf.at throws if a menu model has no fit, so every model in the menu must appear in fits.
    std::map<const Model *, const ModelFit *> fitOf;
    for (const ModelFit &fit : fits)
        fitOf.emplace(fit.model, &fit);
    bool ownSection = false;
    for (const ModelMenuEntry &entry : modelMenu(modelCatalogue())) {
        if (entry.own && !ownSection) {
            items->appendRow(captionItem(QStringLiteral("Свои модели")));
            ownSection = true;
        }
        if (!entry.group.empty())
            items->appendRow(captionItem(toQString(entry.group)));
        for (const Model *model : entry.models)
            items->appendRow(modelItem(*fitOf.at(model), !entry.group.empty() || entry.own));
    }
    // Rebuilt as the cliche changes, the list keeps the model chosen.
    const QSignalBlocker quiet(m_chooser);
    m_chooser->setModel(items); // deletes the list it held, which it owned
    // The delegate is installed once and kept across rebuilds, since setModel does not replace it.
    if (!dynamic_cast<ChooserDelegate *>(m_chooser->itemDelegate()))
        m_chooser->setItemDelegate(new ChooserDelegate(m_chooser));
    // findData gives -1 when the current model is not listed, leaving nothing selected.
    m_chooser->setCurrentIndex(m_chooser->findData(QString::fromStdString(m_model.id), kModelRole));
    // The popup is made as wide as its widest row plus a scroll bar, so verdicts are not clipped.
    m_chooser->view()->setMinimumWidth(m_chooser->view()->sizeHintForColumn(0) +
                                       m_chooser->view()->verticalScrollBar()->sizeHint().width());
}

// Rows are matched by id, so a model listed twice is updated in both places. Caption rows have no
// id and are skipped.
void ReceiptPreviewWindow::updateVerdicts(const std::vector<std::pair<std::string, std::u16string>> &verdicts)
{
    std::map<QString, QString> byId;
    for (const auto &[id, verdict] : verdicts)
        byId.emplace(QString::fromStdString(id), toQString(verdict));
    QAbstractItemModel &items = *m_chooser->model();
    bool wider = false;
    for (int row = 0; row < items.rowCount(); ++row) {
        const QModelIndex index = items.index(row, 0);
        const auto found = byId.find(index.data(kModelRole).toString());
        if (found == byId.end() || index.data(kVerdictRole).toString() == found->second)
            continue;
        // The popup is measured again only when some verdict grew longer; shorter ones fit the
        // width it has.
        wider |= found->second.size() > index.data(kVerdictRole).toString().size();
        for (int role : {kVerdictRole, int(Qt::ToolTipRole), int(Qt::AccessibleDescriptionRole)})
            items.setData(index, found->second, role);
    }
    if (wider)
        m_chooser->view()->setMinimumWidth(m_chooser->view()->sizeHintForColumn(0) +
                                           m_chooser->view()->verticalScrollBar()->sizeHint().width());
}

// When the chooser already shows this model, nothing would fire, so refresh is called directly.
// Otherwise the change handler refreshes.
void ReceiptPreviewWindow::setModel(const Model &model)
{
    const int index = m_chooser->findData(QString::fromStdString(model.id), kModelRole);
    m_model = model;
    if (index == m_chooser->currentIndex())
        refresh();
    else
        m_chooser->setCurrentIndex(index);
}

// The list is always rebuilt, because the catalogue may have changed even when every verdict
// stayed the same.
void ReceiptPreviewWindow::modelsChanged(const Model &model)
{
    m_model = model;
    fillChooser(true);
    refresh();
}

void ReceiptPreviewWindow::setCliche(const QString &cliche)
{
    m_cliche = cliche;
    fillChooser();
    refresh();
}

// The tape's minimum width is read before and after showReceipt to tell whether a long line
// widened it.
void ReceiptPreviewWindow::refresh()
{
    const ReceiptPreview preview = previewReceipt(toU16String(m_cliche), m_model);
    const std::vector<RequisiteProblem> requisites = checkRequisites(toU16String(m_cliche));
    const int tapeWidth = m_tape->minimumWidth();
    m_tape->showReceipt(preview, requisites);
    // A tape widened for a line too long widens the window with it (the tape stops at the screen).
    if (m_tape->minimumWidth() > tapeWidth) {
        // The layout is activated first so minimumSizeHint already accounts for the wider tape.
        // For example, a tape grown from 400 to 520 px can raise the needed width past the
        // window's 480.
        centralWidget()->layout()->activate();
        if (const int needed = minimumSizeHint().width(); needed > width())
            resize(needed, height());
    }
    QString summary = summaryOf(preview);
    for (const RequisiteProblem &problem : requisites)
        summary += QStringLiteral("\n") + toQString(problem.described());
    m_summary->setText(summary);
    // The replacement is computed only to enable the button and word its tooltip; applying it is
    // left to whoever handles lookalikesRequested.
    const LookalikeResult lookalikes = replaceLookalikes(toU16String(m_cliche), m_model);
    m_lookalikesButton->setEnabled(!lookalikes.made.empty());
    m_lookalikesButton->setToolTip(
        lookalikes.made.empty()
            ? QStringLiteral("Заменять нечего: нет знаков, которым нашлась бы похожая замена")
            : toQString(describeLookalikes(lookalikes, true)));
    // The sheet is offered only when the preview fits; otherwise the tooltip names the overflowing
    // lines.
    m_sheetButton->setEnabled(preview.fits());
    m_sheetButton->setToolTip(preview.fits()
                                  ? QStringLiteral("Каждый символ над своим кодом, для ввода в ККМ")
                                  : noSheetReason(preview));
}

KeyEntrySheet ReceiptPreviewWindow::keyEntrySheet() const
{
    return pelmark::keyEntrySheet(toU16String(m_cliche), m_model);
}

// Built afresh from the current cliche and model. It returns false when no sheet is available,
// else whatever printSheet reports.
bool ReceiptPreviewWindow::printKeyEntrySheet(QPagedPaintDevice &device) const
{
    const KeyEntrySheet sheet = keyEntrySheet();
    if (!sheet.available())
        return false;
    return sheet::printSheet(device, sheet, m_model, sheet::sheetDate());
}

QString ReceiptPreviewWindow::tapeText() const
{
    return m_tape->toPlainText();
}

QString ReceiptPreviewWindow::summary() const
{
    return m_summary->text();
}

} // namespace pelmark::workspace
