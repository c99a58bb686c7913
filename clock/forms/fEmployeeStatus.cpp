/*
 * Lists each employee returned by ReadEmployeeStatus in a three-column tree: name, last operation
 * and last-check text. Header clicks sort it, and TStatusItem does the ordering, reading a numeric
 * key for the date column and case-insensitive text otherwise. Fill rebuilds the rows and
 * reapplies the last chosen column and order. The list is built in the constructor and rebuilt on
 * a language change.
 */
#include "clock/forms/fEmployeeStatus.h"

#include "foundation/dmAppData.h"
#include "foundation/forms/fHelpWindow.h"
#include "clock/uEmployeeStatus.h"
#include "foundation/forms/uUnhandledException.h"
#include "ui_fEmployeeStatus.h"

#include <QHeaderView>
#include <QShortcut>

using namespace Qt::StringLiterals;

namespace
{

constexpr int SortKeyRole = Qt::UserRole; // the last check as a number; empty when never

// Texts without case, numbers as numbers; in ascending order empty keys come last.
class TStatusItem final : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    bool operator<(const QTreeWidgetItem& other) const override
    {
        // An item outside any tree compares by column 0.
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        const QVariant mine = column == 2 ? data(2, SortKeyRole) : QVariant(text(column));
        const QVariant theirs = column == 2 ? other.data(2, SortKeyRole) : QVariant(other.text(column));
        const bool mineEmpty = !mine.isValid() || mine.toString().isEmpty();
        const bool theirsEmpty = !theirs.isValid() || theirs.toString().isEmpty();
        if (mineEmpty || theirsEmpty)
            return !mineEmpty && theirsEmpty;
        if (column == 2)
            return mine.toDouble() < theirs.toDouble();
        return mine.toString().compare(theirs.toString(), Qt::CaseInsensitive) < 0;
    }
};

} // namespace

TfrmEmployeeStatus::TfrmEmployeeStatus(TdtmAppData& appData, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmEmployeeStatus>()), m_appData(appData)
{
    ui->setupUi(this);
    ui->lvReport->setColumnCount(3);
    ui->lvReport->setColumnWidth(0, 200);
    ui->lvReport->setColumnWidth(1, 130);
    ui->lvReport->setColumnWidth(2, 170);
    ui->lvReport->headerItem()->setTextAlignment(2, Qt::AlignCenter);
    ui->lvReport->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->lvReport->header()->setSectionsClickable(true);
    connect(ui->lvReport->header(), &QHeaderView::sectionClicked, this, &TfrmEmployeeStatus::SortByColumn);
    connect(ui->btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this, [this] {
        Help::Open(m_appData, u"employeestatus.html"_s, this);
    });
    ApplyHeaders();
    RunGuarded([this] { Fill(); });
}

TfrmEmployeeStatus::~TfrmEmployeeStatus() = default;

void TfrmEmployeeStatus::ApplyHeaders()
{
    ui->lvReport->setHeaderLabels(
        {tr("Employee", "stEMPLOYEECOLUMN"), tr("Last Operation", "stLASTOPERATION"), tr("Date Time", "stDATETIME")});
}

void TfrmEmployeeStatus::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        ApplyHeaders();
        RunGuarded([this] { Fill(); });
    }
    QDialog::changeEvent(event);
}

void TfrmEmployeeStatus::Fill()
{
    const QList<TEmployeeStatus> employees = ReadEmployeeStatus(m_appData);
    ui->lvReport->clear();
    for (const TEmployeeStatus& employee : employees) {
        auto* item = new TStatusItem(ui->lvReport);
        item->setText(0, employee.Name);
        item->setText(1, OperationText(employee));
        item->setText(2, LastCheckText(m_appData, employee));
        // A row whose LastCheck is 0 or less gets no key, which the comparison treats as empty.
        if (employee.LastCheck > 0)
            item->setData(2, SortKeyRole, employee.LastCheck);
        item->setTextAlignment(2, Qt::AlignCenter);
    }
    // m_sortColumn stays -1 until the first header click, so until then the rows keep the order
    // ReadEmployeeStatus gave.
    if (m_sortColumn >= 0)
        ui->lvReport->sortItems(m_sortColumn, m_sortOrder);
}

void TfrmEmployeeStatus::SortByColumn(int column)
{
    // Only a repeat click on an ascending column flips it. Clicking column 1 gives ascending, then
    // descending, then ascending again; switching to column 0 gives ascending.
    m_sortOrder = column == m_sortColumn && m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                             : Qt::AscendingOrder;
    m_sortColumn = column;
    ui->lvReport->sortItems(column, m_sortOrder);
    ui->lvReport->header()->setSortIndicatorShown(true);
    ui->lvReport->header()->setSortIndicator(column, m_sortOrder);
}

QStringList TfrmEmployeeStatus::Rows() const
{
    QStringList rows;
    for (int row = 0; row < ui->lvReport->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = ui->lvReport->topLevelItem(row);
        // Rows come in the tree's current order, so a sort shows in the result.
        rows << item->text(0) + u'|' + item->text(1) + u'|' + item->text(2);
    }
    return rows;
}
