/*
 * Shows a guide bubble only when the account's INI file does not yet record it as seen at the
 * current guide version. showCommonTipsWindow reads that record and creates the bubble; closing
 * it, by the button or otherwise, passes through closeEvent, which writes the record back under
 * the same page key. The widget deletes itself after closing, so callers should not hold a plain
 * pointer to it.
 */
#include "CommonTipsWindow.h"

#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "widgets/WidgetResources.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QStyleOption>
#include <QTimer>
#include <QVBoxLayout>

// Stored beside the seen flag and compared for equality: changing it shows every guide once more,
// even to those who closed it before.
const char *const CommonTipsWindow::guideVersion = "1.0.0.0";

namespace {
// Despite its last word, this key holds true once the bubble has been seen.
QString visibleKey(const QString &pageKey)
{
    return QStringLiteral("CommonGuipage/%1/visible").arg(pageKey);
}

QString versionKey(const QString &pageKey)
{
    return QStringLiteral("CommonGuipage/%1/version").arg(pageKey);
}
} // namespace

// The path is built anew on every call from the current user's folder, so reads and writes follow
// the account in use at that moment.
QString CommonTipsWindow::configFile()
{
    const QString folder = CommonMethod::createCustomPathS(
        {QStringLiteral("PageInfo")}, CommonData::getInstance()->getCurUserDir());
    return folder + QStringLiteral("/commoninfo.ini");
}

CommonTipsWindow *
CommonTipsWindow::showCommonTipsWindow(QWidget *parent, const QString &pageKey, const QString &text)
{
    QSettings settings(configFile(), QSettings::IniFormat);
    const bool seen = settings.value(visibleKey(pageKey), false).toBool();
    const QString version = settings.value(versionKey(pageKey)).toString();
    if (seen && version == QLatin1String(guideVersion))
        return nullptr;
    auto *bubble = new CommonTipsWindow(pageKey, parent);
    bubble->setTips(text);
    bubble->raise();
    bubble->show();
    return bubble;
}

CommonTipsWindow::CommonTipsWindow(const QString &pageKey, QWidget *parent)
    : QWidget(parent)
    , m_pageKey(pageKey)
{
    WidgetResources::ensureLoaded();
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CommonTipsWindow"));
    resize(230, 102);
    setFixedWidth(230);
    setWindowTitle(QStringLiteral("提示"));
    setStyleSheet(QStringLiteral(
        "QWidget#CommonTipsWindow{border-image:url(:/res_main/shadow/toraviassist.png) 8 8 8 8;"
        "border-width:8px;}"
        "QLabel{font-family:\"Microsoft YaHei\";font-size:14px;color:#666666;}"
        "QPushButton{font-family:\"Microsoft YaHei\";font-size:14px;color:#0068FF;"
        "background:transparent;border:none;}"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(12);
    layout->setContentsMargins(24, 24, 24, 24);
    m_tipLabel = new QLabel(QStringLiteral("您可以勾选该项进行合并发货"), this);
    m_tipLabel->setObjectName(QStringLiteral("tiplabel"));
    // The fixed width of 230 less the two side margins of 24 leaves 182 for the text.
    m_tipLabel->setFixedWidth(182);
    m_tipLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_tipLabel->setWordWrap(true);
    // Plain text keeps markup in the caller's string from being interpreted.
    m_tipLabel->setTextFormat(Qt::PlainText);
    layout->addWidget(m_tipLabel);
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(0);
    row->addStretch();
    m_okBtn = new QPushButton(QStringLiteral("知道了"), this);
    m_okBtn->setObjectName(QStringLiteral("okBtn"));
    m_okBtn->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_okBtn);
    layout->addLayout(row);
    connect(m_okBtn, &QPushButton::clicked, this, &CommonTipsWindow::onOkBtnClicked);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
}

void CommonTipsWindow::setTips(const QString &text)
{
    m_tipLabel->setText(text);
    // The resize waits until the layout has taken in the new text. As the width is fixed, only the
    // height changes. Having this as context drops the call if the bubble is destroyed first.
    QTimer::singleShot(5, this, [this] { adjustSize(); });
}

// Writes the version along with the flag, since the check needs both. Passing false makes the
// guide appear again.
void CommonTipsWindow::setTipsVisibleforConfig(bool seen)
{
    QSettings settings(configFile(), QSettings::IniFormat);
    settings.setValue(visibleKey(m_pageKey), seen);
    settings.setValue(versionKey(m_pageKey), QLatin1String(guideVersion));
}

// close() has already recorded the guide through closeEvent; the write here repeats the same
// values.
void CommonTipsWindow::onOkBtnClicked()
{
    const QPointer<CommonTipsWindow> self(this);
    close();
    // With WA_DeleteOnClose the bubble is deleted later, not inside close().
    if (self)
        setTipsVisibleforConfig(true);
}

void CommonTipsWindow::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void CommonTipsWindow::closeEvent(QCloseEvent *event)
{
    setTipsVisibleforConfig(true);
    QWidget::closeEvent(event);
}
