/*
 * Edits table cells through a line edit that can be limited to an integer range, a decimal range
 * or a length, and can be marked red as required. The view calls createEditor(), then
 * setEditorData(), and later setModelData() to store the text. Text changes return to the
 * delegate, which clears the red mark and commits a cleared cell at once. Painting drops the focus
 * frame and adds outer border lines that the parent view requests by property.
 */
#include "LineEditDelegate.h"

#include "CusDoubleValidator.h"

#include <QLineEdit>
#include <QPainter>
#include <QValidator>

namespace {
const char redStyle[] = "QLineEdit{border: 1px solid red;color:red;font-size:12px;}";
const char normalStyle[] = "QLineEdit{border: 1px solid #DDDDDD;color:#666666;font-size:12px;}";
// One property name with two holders: on the delegate it makes new editors red, on an edit it
// tells whether that one is still red.
const char redMark[] = "redborder";

// QIntValidator is int only; cell bounds such as inventories are 64-bit.
class Int64Validator : public QValidator
{
public:
    Int64Validator(qint64 bottom, qint64 top, QObject *parent)
        : QValidator(parent)
        , m_bottom(bottom)
        , m_top(top)
    { }

    // With a range of 10 to 500, "5" is Intermediate because "50" may follow, while "501" is
    // Invalid as more digits only take it further away. Text too large for 64 bits fails to parse
    // and is refused.
    State validate(QString &input, int &) const override
    {
        if (input.isEmpty())
            return Intermediate;
        // A lone sign is not a number yet, so it has to be let through before parsing.
        if (input == QLatin1String("-") || input == QLatin1String("+"))
            return m_bottom < 0 ? Intermediate : Invalid;
        bool ok = false;
        const qint64 value = input.toLongLong(&ok);
        if (!ok)
            return Invalid;
        if (value > m_top && value > 0)
            return Invalid;
        if (value < m_bottom && value < 0)
            return Invalid;
        // Like QIntValidator: a value that more digits could bring into range is intermediate.
        return (value >= m_bottom && value <= m_top) ? Acceptable : Intermediate;
    }

private:
    qint64 m_bottom;
    qint64 m_top;
};
} // namespace

LineEditDelegate::LineEditDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
    connect(this, &QAbstractItemDelegate::closeEditor, this, &LineEditDelegate::onCloseEditor);
}

void LineEditDelegate::paint(QPainter *painter,
                             const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    // The option is const, so the focus state is removed from a copy.
    QStyleOptionViewItem copy(option);
    copy.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, copy, index);

    // The border properties are read from the delegate's parent, so the view must be that parent
    // for the lines to appear.
    QObject *view = parent();
    if (!view)
        return;
    painter->save();
    painter->setPen(QColor(QStringLiteral("#eeeeee")));
    painter->setBrush(Qt::NoBrush);
    const QRect r = option.rect;
    // Only cells touching the viewport's edge get the line. QRect's bottom() is top + height - 1,
    // so a 40-pixel row at 0 ends at 39 and the extra pixel joins it to the next row.
    if (view->property("border-left-first").toBool() && r.left() == 0)
        painter->drawLine(r.left(), r.top(), r.left(), r.bottom() + 1);
    if (view->property("border-top-first").toBool() && r.top() == 0)
        painter->drawLine(r.left(), r.top(), r.right() + 1, r.top());
    painter->restore();
}

QWidget *LineEditDelegate::createEditor(QWidget *parent,
                                        const QStyleOptionViewItem &,
                                        const QModelIndex &) const
{
    auto *edit = new QLineEdit(parent);
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    connect(edit, &QLineEdit::textChanged, this, &LineEditDelegate::oneditTextChanged);
    // Copied to the edit, so clearing one editor's mark leaves the delegate's own setting as it
    // was.
    const bool red = property(redMark).toBool();
    edit->setProperty(redMark, red);
    if (red) {
        edit->setStyleSheet(QLatin1String(redStyle));
        edit->setPlaceholderText(QStringLiteral("必填"));
    } else {
        edit->setStyleSheet(QLatin1String(normalStyle));
        edit->setPlaceholderText(m_placeholder);
    }
    // -1 means that no limit is set, so it cannot serve as a lower bound itself. An integer range
    // takes precedence over a decimal one. The validators belong to the edit and go with it.
    if (m_intMin != -1)
        edit->setValidator(new Int64Validator(m_intMin, m_intMax, edit));
    else if (m_doubleBottom != -1.0) {
        auto *validator = new CusDoubleValidator(edit);
        validator->setRange(m_doubleBottom, m_doubleTop, m_decimals);
        edit->setValidator(validator);
    }
    if (m_maxLength != -1)
        edit->setMaxLength(m_maxLength);
    return edit;
}

void LineEditDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // Loading non-empty text fires textChanged and so removes the red mark; an empty cell causes
    // no change and stays red.
    if (auto *edit = qobject_cast<QLineEdit *>(editor))
        edit->setText(index.model()->data(index, Qt::EditRole).toString());
}

void LineEditDelegate::setModelData(QWidget *editor,
                                    QAbstractItemModel *model,
                                    const QModelIndex &index) const
{
    // The model receives the text as a string, even where a numeric validator is set.
    if (auto *edit = qobject_cast<QLineEdit *>(editor))
        model->setData(index, edit->text(), Qt::EditRole);
}

void LineEditDelegate::updateEditorGeometry(QWidget *editor,
                                            const QStyleOptionViewItem &option,
                                            const QModelIndex &) const
{
    editor->setGeometry(option.rect.adjusted(4, 4, -4, -4));
}

void LineEditDelegate::oneditTextChanged(const QString &text)
{
    auto *edit = qobject_cast<QLineEdit *>(sender());
    if (!edit)
        return;
    onClearRedBorder(edit);
    // The validators rate empty text only Intermediate, so a cleared cell is stored here instead
    // of waiting for the editor to close. If the view then reloads the empty value, the text does
    // not change and no loop arises.
    if (text.isEmpty())
        emit commitData(edit);
}

void LineEditDelegate::onClearRedBorder(QLineEdit *edit)
{
    // After the first change the mark is false, so further typing does not set the style again.
    if (!edit || !edit->property(redMark).toBool())
        return;
    edit->setProperty(redMark, false);
    edit->setStyleSheet(QLatin1String(normalStyle));
    edit->setPlaceholderText(m_placeholder);
    edit->update();
}

void LineEditDelegate::onCloseEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint)
{
    auto *edit = qobject_cast<QLineEdit *>(editor);
    if (!edit)
        return;
    // Cuts all the edit's signal connections first, so a text change during closing can no longer
    // commit data.
    disconnect(edit, nullptr, nullptr, nullptr);
    onClearRedBorder(edit);
}
