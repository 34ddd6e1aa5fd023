/*
 * Paints the table's check boxes and edit hints, turns presses on a box into model changes, and
 * runs the editors of columns 4 and 5. The cells of columns 1 and 2 are string lists under
 * Qt::UserRole, and the place of the "checkbox" marker tells an order's box from a line's.
 * Painting and hit testing share getCheckRect(), so a press counts exactly where the box is drawn.
 * Edit mode and delivery kind are dynamic properties of the parent view, read at each use. Edited
 * text goes back through writeSpan(), from setModelData() or, for an emptied editor, from
 * destroyEditor().
 */
#include "LpTradeCheckBoxDelegate.h"

#include "LpTradeTableModel.h"
#include "trade/kit/ExpressEditWidget.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QTimer>

namespace {

// Columns that fail this test are left to QStyledItemDelegate by the editor methods.
// createEditor() names the two column numbers itself, so a moved column has to be changed there
// too.
bool isEditColumn(const QModelIndex &index)
{
    return index.column() == 4 || index.column() == 5;
}

QString editorText(QWidget *editor)
{
    // ExpressEditWidget is a line edit as well.
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        return line->text();
    // An editor that is no line edit reads as empty, and destroyEditor() takes empty as a cleared
    // cell.
    return QString();
}

QLineEdit *
lineEditor(QWidget *parent, int maxLength, const QString &placeholder, const QString &pattern)
{
    auto *edit = new QLineEdit(parent);
    edit->setMaxLength(maxLength);
    edit->setPlaceholderText(placeholder);
    // The validator matches the pattern against the whole text, so "[0-9]+$" refuses "a12" even
    // without a leading anchor. It belongs to the edit and goes with it.
    if (!pattern.isEmpty())
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
    return edit;
}

} // namespace

LpTradeCheckBoxDelegate::LpTradeCheckBoxDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{ }

QRect LpTradeCheckBoxDelegate::getCheckRect(const QRect &cell)
{
    // In a row 40 pixels high the 14 pixel box leaves 13 above and below. paint() starts the text
    // at 30, which is 6 past the box.
    return QRect(cell.left() + 10, cell.top() + 13, 14, 14);
}

QString LpTradeCheckBoxDelegate::viewProperty(const char *name) const
{
    // Empty without a parent or when the property is not set. That matches none of the names
    // compared here, so the cell then gets no hint and the default editor.
    return parent() ? parent()->property(name).toString() : QString();
}

int LpTradeCheckBoxDelegate::spanOf(const QModelIndex &index) const
{
    auto *view = qobject_cast<QTableView *>(parent());
    // A parent that is no table view counts as span 1, and writeSpan() then writes just the one
    // row.
    return view ? view->rowSpan(index.row(), index.column()) : 1;
}

void LpTradeCheckBoxDelegate::writeSpan(QAbstractItemModel *model,
                                        const QModelIndex &index,
                                        const QString &text) const
{
    model->setData(index, text, Qt::DisplayRole);
    // An index at row 3 with a span of 3 writes rows 3, 4 and 5. The index has to be the span's
    // top row, since counting starts from it.
    const int span = spanOf(index);
    for (int row = index.row() + 1; row < index.row() + span; ++row)
        model->setData(model->index(row, index.column()), text, Qt::DisplayRole);
}

void LpTradeCheckBoxDelegate::paint(QPainter *painter,
                                    const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    cell.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, cell, index);
    const QRect rect = option.rect;

    if (index.column() == 1 || index.column() == 2) {
        // Counting from 0, an order cell holds its box state in part 3 and a line cell in part 1.
        // A cell with neither, such as the title of a one-line order, keeps the plain drawing.
        const QStringList entry = index.data(Qt::UserRole).toStringList();
        if (entry.size() < 2)
            return;
        QString state;
        if (entry.at(1).contains(QLatin1String("checkbox")))
            state = entry.at(1);
        else if (entry.size() >= 4 && entry.at(3).contains(QLatin1String("checkbox")))
            state = entry.at(3);
        else
            return;
        painter->save();
        painter->setPen(QColor(102, 102, 102));
        QFont font = painter->font();
        font.setPixelSize(14);
        painter->setFont(font);
        const QRect textRect(
            rect.left() + 30, rect.top(), rect.right() - rect.left() - 30 + 1, rect.height());
        painter->drawText(
            textRect,
            Qt::AlignLeft | Qt::AlignVCenter,
            painter->fontMetrics().elidedText(entry.at(0), Qt::ElideRight, textRect.width()));
        const QString image = state == QLatin1String("checkbox1")
            ? QStringLiteral(":/Resource/CommodityManagerWindow/box-normal-checked.png")
            : QStringLiteral(":/Resource/CommodityManagerWindow/box-normal-unchecked.png");
        painter->drawPixmap(
            getCheckRect(rect).topLeft(),
            QPixmap(image).scaled(14, 14, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        painter->restore();
        return;
    }

    if (!isEditColumn(index) || viewProperty("editmodle") != QLatin1String("manualedit"))
        return;
    const QVariant display = index.data(Qt::DisplayRole);
    // A row past the column's list is not an order row.
    if (!display.isValid())
        return;
    painter->save();
    // A filled cell gets the icon near its right edge, an empty one the hint text instead.
    if (!display.toString().isEmpty()) {
        painter->drawPixmap(rect.right() - 23,
                            rect.top() + rect.height() / 2 - 8,
                            QPixmap(QStringLiteral(":/Resource/Common/edit.png"))
                                .scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } else {
        painter->setPen(QColor(QStringLiteral("#0068FF")));
        QFont font = painter->font();
        font.setPixelSize(14);
        painter->setFont(font);
        const QRect hintRect(QPoint(rect.left() + 8, rect.top()),
                             QPoint(rect.right() - 8, rect.bottom()));
        painter->drawText(hintRect,
                          Qt::AlignLeft | Qt::AlignVCenter,
                          painter->fontMetrics().elidedText(
                              QStringLiteral("点击编辑"), Qt::ElideRight, hintRect.width()));
    }
    painter->restore();
}

QWidget *LpTradeCheckBoxDelegate::createEditor(QWidget *parent,
                                               const QStyleOptionViewItem &option,
                                               const QModelIndex &index) const
{
    const QString type = viewProperty("type");
    const bool express = type == QLatin1String("contactlogistics");
    const bool own = type == QLatin1String("logistic");
    if (index.column() == 4 && express) {
        auto *edit = new ExpressEditWidget(parent);
        edit->setPlaceholderText(QStringLiteral("请选择"));
        edit->setNeedShowExpressWidget(true);
        // The view places the editor after this method returns, so the popup is put off by 10 ms.
        // With edit as the context object the call is dropped if the editor is gone by then.
        QTimer::singleShot(10, edit, &ExpressEditWidget::onPopUpExpressWidget);
        return edit;
    }
    if (index.column() == 4 && own)
        return lineEditor(parent, 10, QStringLiteral("请填写"), QString());
    if (index.column() == 5 && express)
        return lineEditor(parent, 20, QStringLiteral("请输入"), QStringLiteral("[a-zA-Z0-9]+$"));
    if (index.column() == 5 && own)
        return lineEditor(parent, 18, QStringLiteral("请填写"), QStringLiteral("[0-9]+$"));
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void LpTradeCheckBoxDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    // An emptied editor clears the whole span even when it was not committed.
    if (isEditColumn(index) && editorText(editor).isEmpty()) {
        // Column 5's validators want at least one character, so Qt does not commit an empty text
        // there; this write is what makes clearing such a cell work.
        if (auto *model = const_cast<QAbstractItemModel *>(index.model()))
            writeSpan(model, index, QString());
    }
    QStyledItemDelegate::destroyEditor(editor, index);
}

void LpTradeCheckBoxDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (!isEditColumn(index)) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->setText(index.data(Qt::DisplayRole).toString());
}

void LpTradeCheckBoxDelegate::setModelData(QWidget *editor,
                                           QAbstractItemModel *model,
                                           const QModelIndex &index) const
{
    if (!isEditColumn(index)) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    writeSpan(model, index, editorText(editor));
}

void LpTradeCheckBoxDelegate::updateEditorGeometry(QWidget *editor,
                                                   const QStyleOptionViewItem &option,
                                                   const QModelIndex &index) const
{
    if (!isEditColumn(index)) {
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
        return;
    }
    // The editor is 32 pixels high whatever the row's height: a row from 0 to 39 has its middle at
    // 20, and the editor covers 4 to 35.
    const QRect &rect = option.rect;
    const int middle = rect.top() + rect.height() / 2;
    editor->setGeometry(
        QRect(QPoint(rect.left() + 6, middle - 16), QPoint(rect.right() - 6, middle + 15)));
}

bool LpTradeCheckBoxDelegate::editorEvent(QEvent *event,
                                          QAbstractItemModel *model,
                                          const QStyleOptionViewItem &option,
                                          const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const QPoint point = static_cast<QMouseEvent *>(event)->localPos().toPoint();
        if (getCheckRect(option.rect).contains(point)) {
            // The model is given the wanted state as a bool, under the role that reads back as a
            // string list. Anything but "checkbox1" counts as unchecked and becomes true. An
            // order's box needs all four parts; for titles LpTradeTableModel decides which cells
            // have a box.
            const QStringList entry = index.data(Qt::UserRole).toStringList();
            if (index.column() == 1 && entry.size() >= 4)
                model->setData(index, entry.at(3) != QLatin1String("checkbox1"), Qt::UserRole);
            else if (index.column() == 2 && LpTradeTableModel::isLineCheckCell(entry))
                model->setData(index, entry.at(1) != QLatin1String("checkbox1"), Qt::UserRole);
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
