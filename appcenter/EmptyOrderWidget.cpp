/*
 * Builds a placeholder from an icon, a text and a link, arranged by the kind number given to the
 * constructor. setUi creates its labels through label(), and their object names tie them to the
 * rules of the style sheet set in the constructor. A press on the link arrives in eventFilter,
 * which opens the address from Url::moreApp() in AppWebTab. Both branches of setUi set m_link, so
 * the code after them can use it without a null check.
 */
#include "EmptyOrderWidget.h"

#include "AppCenterResources.h"
#include "AppWebTab.h"
#include "net/Url.h"
#include "services/PluginOpener.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

EmptyOrderWidget::EmptyOrderWidget(int layout, QWidget *parent)
    : QWidget(parent)
    , m_kind(layout)
{
    AppCenterResources::ensureLoaded();
    setUi(layout);
    // Lets a style sheet background be painted here; a QWidget subclass does not paint one by
    // itself.
    setAttribute(Qt::WA_StyledBackground);
    setObjectName(QStringLiteral("emptyOrderWidget"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setStyleSheet(QStringLiteral(
        "QLabel#promptIcon{background: url(:/Resource/homepage/noneapp-prompt.png) no-repeat;}"
        "QLabel#serchEmptyIcon{background: url(:/Resource/homepage/serch-empty.png) no-repeat;"
        "background-position: center;}"
        "QLabel#textBold{font-family: Microsoft YaHei;font-weight: bold;font-size: 16px;"
        "color: #333333;}"
        "QLabel#textNormal{font-family: Microsoft YaHei;font-size: 14px;color: #333333;}"
        "QLabel#textSmall{font-family: Microsoft YaHei;font-size: 12px;color: #666666;}"
        "QLabel#urlTextSmall{font-family: Microsoft YaHei;font-size: 12px;color: #0066FF;}"
        "QLabel#urlText{font-family: Microsoft YaHei;font-size: 14px;color: #0066FF;}"));
}

// The label is a child of this widget from the start, so one that is put in no layout is still
// deleted with it. The object name must match a QLabel# rule of the style sheet, or the label
// keeps the default look. A fixed label stays at its size hint and leaves spare room to the
// stretches.
QLabel *EmptyOrderWidget::label(const QString &text, const char *name, bool fixed)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(QLatin1String(name));
    if (fixed)
        label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return label;
}

void EmptyOrderWidget::setUi(int layout)
{
    if (layout == 2) {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(10);
        QLabel *icon = label(QString(), "serchEmptyIcon", false);
        icon->setFixedHeight(90);
        icon->setAlignment(Qt::AlignCenter);
        QLabel *bold = label(QStringLiteral("没有相关应用"), "textBold", false);
        bold->setAlignment(Qt::AlignCenter);
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(4);
        m_link = label(QStringLiteral("服务市场"), "urlTextSmall");
        row->addStretch();
        row->addWidget(label(QStringLiteral("更多应用请到"), "textSmall"));
        row->addWidget(m_link);
        row->addStretch();
        // The stretches above and below share the spare height, which keeps the group in the
        // middle.
        column->addStretch();
        column->addWidget(icon);
        column->addWidget(bold);
        column->addLayout(row);
        column->addStretch();
    } else {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(4);
        QLabel *icon = label(QString(), "promptIcon");
        icon->setFixedSize(32, 32);
        row->addStretch();
        row->addWidget(icon);
        if (layout == 1 || layout == 4 || layout == 5) {
            // Kind 4 reads the failure text once, while the widget is built; a later message needs
            // a new widget.
            const QString text = layout == 1 ? QStringLiteral("当前没有已过期的应用！")
                : layout == 4                ? PluginOpener::orderFailure()
                                             : QStringLiteral("正在加载已购应用…");
            row->addWidget(label(text, "textNormal"));
            m_link = label(QStringLiteral("服务市场"), "urlText");
            // The link is created for these kinds too, since the end of setUi uses it. It is in no
            // layout, so without hide() it would show in the widget's corner.
            m_link->hide();
        } else {
            // Kind 0 and numbers without a branch of their own take the second wording here.
            const bool home = layout == 3;
            row->addWidget(label(home ? QStringLiteral("暂无应用，请至")
                                      : QStringLiteral("没有相关的应用，到"),
                                 "textNormal"));
            m_link = label(QStringLiteral("服务市场"), "urlText");
            row->addWidget(m_link);
            row->addWidget(label(home ? QStringLiteral("订购应用！") : QStringLiteral("订购！"),
                                 "textNormal"));
        }
        row->addStretch();
    }
    m_link->setCursor(Qt::PointingHandCursor);
    m_link->installEventFilter(this);
}

bool EmptyOrderWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_link && event->type() == QEvent::MouseButtonPress) {
        AppWebTab::open(Url::moreApp());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
