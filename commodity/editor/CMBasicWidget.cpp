#include "CMBasicWidget.h"

#include "EditorResources.h"
#include "TimerEventLoop.h"
#include "commodity/data/goodsApi.h"

#include <QDebug>
#include <QMap>
#include <QPointer>

CMBasicWidget::CMBasicWidget(QWidget *parent)
    : QWidget(parent)
{
    EditorResources::ensureLoaded();
}

CMBasicWidget::~CMBasicWidget() = default;

int CMBasicWidget::getSaveDataJsonOnject(QJsonObject &out, bool checkOnly)
{
    Q_UNUSED(out)
    Q_UNUSED(checkOnly)
    return 0;
}

void CMBasicWidget::updateData(const QString &key)
{
    Q_UNUSED(key)
}

std::pair<bool, QString> CMBasicWidget::checkCurPageSensitive(const QString &text,
                                                              const QString &isCode,
                                                              const QString &isTxt)
{
    if (!m_waitLoop)
        m_waitLoop = new TimerEventLoop(this);
    m_sensitive = false;
    m_sensitiveWords.clear();
    const QMap<QString, QString> params {{QStringLiteral("text"), text},
                                         {QStringLiteral("isCode"), isCode},
                                         {QStringLiteral("isTxt"), isTxt}};
    qDebug().noquote() << QStringLiteral("CMBasicWidget::checkCurPageSensitive: length ")
            + QString::number(text.size());
    QPointer<CMBasicWidget> self(this);
    // A late answer of an earlier check that timed out must not decide this one.
    const int check = ++m_check;
    goodsApi::getInstance()->call(
        goodsApi::OpSensitive, params, this, [this, check](int err_code, const QJsonObject &obj) {
            if (check == m_check)
                onSensitiveAnswer(err_code, obj);
        });
    m_waiting = true;
    m_waitLoop->exec();
    if (!self)
        return {false, QString()};
    m_waiting = false;
    ++m_check;
    return {m_sensitive, m_sensitiveWords};
}

void CMBasicWidget::onSensitiveAnswer(int err_code, const QJsonObject &obj)
{
    if (!m_waiting)
        return;
    if (err_code == 0
        && obj.value(QStringLiteral("isSensitive")).toString() == QLatin1String("Y")) {
        m_sensitive = true;
        m_sensitiveWords = obj.value(QStringLiteral("sensitiveWord")).toString();
    }
    m_waitLoop->stop();
}
