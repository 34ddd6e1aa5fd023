/*
 * Builds the print settings form from top to bottom: two combo box rows, a template row in a
 * widget of its own, a row of offsets and a check box. Small helpers create the repeated controls,
 * and the public pointers are valid only after setupUi has run. The controls are children of the
 * given widget, directly or through the template row, and are deleted with it.
 */
#include "Ui_TradePrintChildWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Adds a complete row to the given layout and returns just the box, since the label needs no later
// access. The stretch at the end keeps both at the left when the form grows wider.
QComboBox *settingsRow(QWidget *parent, QVBoxLayout *rows, const QString &label, const char *name)
{
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(label, parent));
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setFixedSize(370, 28);
    row->addWidget(box);
    row->addStretch();
    rows->addLayout(row);
    return box;
}

QRadioButton *radio(QWidget *parent, const char *name, const QString &text)
{
    auto *button = new QRadioButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedHeight(28);
    return button;
}

// The field starts with the text 0.0, so it holds a readable number before the user types
// anything.
QLineEdit *offsetEdit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(QStringLiteral("0.0"), parent);
    edit->setObjectName(QLatin1String(name));
    edit->setFixedSize(42, 28);
    return edit;
}
} // namespace

void Ui_TradePrintChildWidget::setupUi(QWidget *widget)
{
    widget->setObjectName(QStringLiteral("TradePrintChildWidget"));
    widget->resize(682, 186);
    auto *rows = new QVBoxLayout(widget);
    rows->setSpacing(12);
    rows->setContentsMargins(0, 0, 0, 0);
    printBox = settingsRow(widget, rows, QStringLiteral("   打印机："), "printBox");
    deliverBox = settingsRow(widget, rows, QStringLiteral("发货信息："), "deliverBox");

    // Label and box share this widget, so hiding it removes the whole template row at once. Its
    // zero margins keep the row in line with the rows above.
    tmpaltewidget = new QWidget(widget);
    tmpaltewidget->setObjectName(QStringLiteral("tmpaltewidget"));
    auto *templateRows = new QVBoxLayout(tmpaltewidget);
    templateRows->setContentsMargins(0, 0, 0, 0);
    tmplateBox
        = settingsRow(tmpaltewidget, templateRows, QStringLiteral("运单模板："), "tmplateBox");
    rows->addWidget(tmpaltewidget);

    auto *offsets = new QHBoxLayout;
    offsets->addWidget(new QLabel(QStringLiteral("打印偏移："), widget));
    leftBtn = radio(widget, "leftBtn", QStringLiteral("向左"));
    rightBtn = radio(widget, "rightBtn", QStringLiteral("向右"));
    lrEdit = offsetEdit(widget, "lrEdit");
    offsets->addWidget(leftBtn);
    offsets->addWidget(rightBtn);
    offsets->addWidget(lrEdit);
    offsets->addWidget(new QLabel(QStringLiteral("mm"), widget));
    // The line parts the left and right offset from the up and down offset.
    auto *line = new QFrame(widget);
    line->setFrameShape(QFrame::VLine);
    offsets->addWidget(line);
    upBtn = radio(widget, "upBtn", QStringLiteral("向上"));
    downBtn = radio(widget, "downBtn", QStringLiteral("向下"));
    udEdit = offsetEdit(widget, "udEdit");
    offsets->addWidget(upBtn);
    offsets->addWidget(downBtn);
    offsets->addWidget(udEdit);
    offsets->addWidget(new QLabel(QStringLiteral("mm"), widget));
    offsets->addStretch();
    rows->addLayout(offsets);

    // The box gets no text here; whoever uses the form sets the caption.
    checkBox = new QCheckBox(widget);
    checkBox->setObjectName(QStringLiteral("checkBox"));
    checkBox->setFixedHeight(16);
    checkBox->setChecked(false);
    rows->addWidget(checkBox);
}
