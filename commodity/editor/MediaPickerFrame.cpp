#include "MediaPickerFrame.h"

#include "app/CommonData.h"
#include "widgets/controls/QClickLabel.h"

#include <QBoxLayout>
#include <QJsonValue>
#include <QLabel>
#include <QPushButton>
#include <QTextDocument>
#include <QUrl>

#include <utility>

namespace MediaPickerFrame {

QString frameSheet(const QString &objectName)
{
    return QStringLiteral(
               "QDialog#%1{border-image:url(:/res_main/shadow/about_shadow.png) 45 8 8 8;"
               "border-width:45px 8px 8px 8px;}")
               .arg(objectName)
        + QStringLiteral("QLabel#titleLabel{font-size:14px;font-weight:bold;color:#333333;}"
                         "QWidget#bottomWidget{background:white;border-top:1px solid #eeeeee;}"
                         "QPushButton#sysMin{border-image:url(:/Resource/Common/min.png);}"
                         "QPushButton#sysMin:hover,QPushButton#sysMin:pressed{"
                         "border-image:url(:/Resource/Common/min_hover.png);}"
                         "QPushButton#sysClose{border-image:url(:/Resource/Common/close.png);}"
                         "QPushButton#sysClose:hover,QPushButton#sysClose:pressed{"
                         "border-image:url(:/Resource/Common/close_hover.png);}"
                         "QScrollBar:vertical{width:6px;background:white;}"
                         "QScrollBar::handle:vertical{background:#cccccc;border-radius:3px;}"
                         "QScrollBar::add-line,QScrollBar::sub-line{height:0px;}");
}

TitleRow
addTitleRow(QWidget *window, QBoxLayout *outer, const QString &title, const QMargins &margins)
{
    TitleRow row;
    row.layout = new QHBoxLayout;
    row.layout->setContentsMargins(margins);
    row.layout->setSpacing(10);
    auto *titleLabel = new QLabel(title, window);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setFixedHeight(36);
    row.minimise = new QPushButton(window);
    row.minimise->setObjectName(QStringLiteral("sysMin"));
    row.minimise->setFixedSize(20, 20);
    row.minimise->setToolTip(QStringLiteral("最小化"));
    row.close = new QPushButton(window);
    row.close->setObjectName(QStringLiteral("sysClose"));
    row.close->setFixedSize(20, 20);
    row.close->setToolTip(QStringLiteral("关闭"));
    row.close->setAutoDefault(false);
    row.layout->addWidget(titleLabel);
    row.layout->addStretch();
    row.layout->addWidget(row.minimise);
    row.layout->addWidget(row.close);
    outer->addLayout(row.layout);
    return row;
}

namespace {
QPushButton *bottomButton(const QString &text, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFixedSize(90, 30);
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoDefault(false);
    return button;
}
} // namespace

BottomRow addBottomRow(QWidget *window, QBoxLayout *outer, const QString &linkText)
{
    BottomRow row;
    row.widget = new QWidget(window);
    row.widget->setObjectName(QStringLiteral("bottomWidget"));
    row.widget->setFixedHeight(46);
    auto *layout = new QHBoxLayout(row.widget);
    row.spaceLink = new QClickLabel(row.widget);
    row.spaceLink->setObjectName(QStringLiteral("msglabel"));
    row.spaceLink->setText(linkText);
    auto *progresstext = new QLabel(row.widget);
    progresstext->setObjectName(QStringLiteral("progresstext"));
    progresstext->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row.save = bottomButton(QStringLiteral("确定"), QStringLiteral("saveBtn"), row.widget);
    row.cancel = bottomButton(QStringLiteral("取消"), QStringLiteral("cancelBtn"), row.widget);
    layout->addWidget(row.spaceLink);
    layout->addWidget(progresstext);
    layout->addWidget(row.save);
    layout->addWidget(row.cancel);
    outer->addWidget(row.widget);
    return row;
}

QString basePath()
{
    QString path = CommonData::getInstance()->getBasepath(true);
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

QString send(const QString &url, QObject *context, KeyedAnswer::Continuation onAnswer)
{
    return KeyedAnswer::get(url, context, std::move(onAnswer));
}

QString text(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 17);
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return QString();
}

QString encoded(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString plainTip(const QString &text)
{
    // Tool tips take anything that looks like markup for rich text.
    return text.isEmpty() ? QString() : Qt::convertFromPlainText(text);
}

} // namespace MediaPickerFrame
