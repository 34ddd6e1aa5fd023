#include "CMBasicWidget.h"

#include "EditorResources.h"
#include "commodity/data/goodsApi.h"

#include <QDebug>
#include <QEventLoop>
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
        m_waitLoop = new QEventLoop(this);
    m_sensitive = false;
    m_sensitiveWords.clear();
    m_checkFailure.clear();
    const QMap<QString, QString> params {{QStringLiteral("text"), text},
                                         {QStringLiteral("isCode"), isCode},
                                         {QStringLiteral("isTxt"), isTxt}};
    qDebug().noquote() << QStringLiteral("CMBasicWidget::checkCurPageSensitive: length ")
            + QString::number(text.size());
    QPointer<CMBasicWidget> self(this);
    // Only this check's own answer decides it.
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

int CMBasicWidget::failedCheck(QJsonObject &out) const
{
    if (m_checkFailure.isEmpty())
        return 0;
    out.insert(QStringLiteral("extMsg"), m_checkFailure);
    return -3;
}

void CMBasicWidget::onSensitiveAnswer(int err_code, const QJsonObject &obj)
{
    if (!m_waiting)
        return;
    if (err_code == goodsApi::NoAnswer) {
        m_checkFailure = QStringLiteral("敏感词检查超时，请稍后重试");
    } else if (err_code != 0) {
        m_checkFailure = QStringLiteral("敏感词检查失败，请稍后重试");
    } else if (obj.value(QStringLiteral("isSensitive")).toString() == QLatin1String("Y")) {
        m_sensitive = true;
        m_sensitiveWords = obj.value(QStringLiteral("sensitiveWord")).toString();
    }
    m_waitLoop->quit();
}
