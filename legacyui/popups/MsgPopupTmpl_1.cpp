/*
 * Turns one group of a message into a scrollable column of rows. The public setters pick the
 * group, setBodyFromGroup splits its fields into key and value, and addDetailDataInfo replaces the
 * labels on show. The template type, fixed at construction, decides how fields are split, how wide
 * values are and whether keys are visible.
 */
#include "legacyui/popups/MsgPopupTmpl_1.h"

#include "legacyui/popups/QDoubleLabel.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
// Width of the value label in pixels. TaskTmpl_4 has no fixed width: its 0 is never applied,
// because addDetailDataInfo skips the call for that type.
int valueWidthOf(MsgPopupTmplType type)
{
    switch (type) {
    case TrayTmpl_1:
    case TrayTmpl_2:
        return 197;
    case TrayTmpl_3:
        return 266;
    case TaskTmpl_1:
    case TaskTmpl_2:
        return 380;
    case TaskTmpl_3:
        return 444;
    case TaskTmpl_4:
        break;
    }
    return 0;
}
} // namespace

MsgPopupTmpl_1::MsgPopupTmpl_1(MsgPopupTmplType type, QWidget *parent)
    : QWidget(parent)
    , m_type(type)
    , m_scrollArea(new QScrollArea(this))
{
    setObjectName(QStringLiteral("MsgPopupTmpl_1"));
    resize(239, 107);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setStyleSheet(QStringLiteral(
        "QWidget#scrollAreaWidgetContents{background-color:#ffffff;}\n"
        "QScrollBar:vertical{width:6px;background:transparent;margin:0px;}\n"
        "QScrollBar::handle:vertical{background:#cccccc;border-radius:3px;min-height:60px;}\n"
        "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0px;}\n"
        "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:transparent;}"));

    auto *outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);

    m_scrollArea->setObjectName(QStringLiteral("scrollArea"));
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Created without a parent because setWidget below hands it over to the scroll area, which
    // then deletes it.
    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    contents->resize(237, 105);
    auto *inner = new QHBoxLayout(contents);
    inner->setObjectName(QStringLiteral("horizontalLayout_2"));
    inner->setSpacing(10);
    inner->setContentsMargins(0, 0, 0, 0);
    m_verticalLayout = new QVBoxLayout;
    m_verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_verticalLayout->setSpacing(10);
    inner->addLayout(m_verticalLayout);
    // The layout has to be in place before this call, or the contents may not become visible.
    m_scrollArea->setWidget(contents);
    outer->addWidget(m_scrollArea);
}

void MsgPopupTmpl_1::setBorderRightWidth(int width)
{
    m_verticalLayout->setContentsMargins(0, 0, width, 0);
}

void MsgPopupTmpl_1::setTrayBodyData(const QJsonObject &message)
{
    setBodyFromGroup(message, 1);
}

void MsgPopupTmpl_1::setPopBodyData(const QJsonObject &message)
{
    setBodyFromGroup(message, 2);
}

// The index counts from 0, so 1 is the second group. A missing group or field list gives an empty
// array, which leaves a column without rows.
void MsgPopupTmpl_1::setBodyFromGroup(const QJsonObject &message, int group)
{
    const QJsonArray fields = message.value(QStringLiteral("groups"))
                                  .toArray()
                                  .at(group)
                                  .toObject()
                                  .value(QStringLiteral("fields"))
                                  .toArray();
    QList<QStringList> rows;
    if (m_type == TaskTmpl_3) {
        // This type shows only the first field, as one block of text with an empty key. Its line
        // break marks become real line breaks.
        QString text = fields.at(0).toString();
        text.replace(QStringLiteral("</br>"), QStringLiteral("\n"));
        rows.append({QString(), text});
    } else {
        for (const QJsonValue &field : fields) {
            const QString text = field.toString();
            // Only the first blank splits, so "Order 12 34" becomes "Order" and "12 34". Without a
            // blank the text serves as both key and value, so it still shows where the key label
            // is hidden.
            const int blank = text.indexOf(QLatin1Char(' '));
            if (blank < 0)
                rows.append({text, text});
            else
                rows.append({text.left(blank), text.mid(blank + 1)});
        }
    }
    addDetailDataInfo(rows);
}

void MsgPopupTmpl_1::addDetailDataInfo(const QList<QStringList> &rows)
{
    // Clears the rows of an earlier call. The closing stretch is an item too, but its widget() is
    // null, and deleting null does nothing.
    while (QLayoutItem *item = m_verticalLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const int width = valueWidthOf(m_type);
    for (const QStringList &row : rows) {
        // Two blanks keep the key apart from its value.
        const QString key = row.value(0) + QStringLiteral("  ");
        const QString value = row.value(1);
        auto *label = new QDoubleLabel(m_verticalLayout->parentWidget());
        if (m_type == TrayTmpl_3 || m_type == TaskTmpl_3)
            label->hideTitleLabel();
        if (m_type != TaskTmpl_4)
            label->setValueLabelWidth(width);
        label->setValueLabelWordWrap(false);
        label->setTitleValue(key);
        label->setContentValue(value);
        m_verticalLayout->addWidget(label);
    }
    // Takes up the spare height so that a few rows stay at the top and do not spread out.
    m_verticalLayout->addStretch();
}
