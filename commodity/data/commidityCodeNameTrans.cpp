/*
 * Turns numeric codes into display texts through three maps, one for each kind of code. The
 * constructor fills them, so an object is usable at once; init() fills them again with the same
 * entries, replacing rather than duplicating them.
 */
#include "commidityCodeNameTrans.h"

commidityCodeNameTrans::commidityCodeNameTrans()
{
    setCmmdtyTypeName();
    setSaleStatusName();
    setOpStatusName();
}

void commidityCodeNameTrans::init()
{
    setCmmdtyTypeName();
    setSaleStatusName();
    setOpStatusName();
}

void commidityCodeNameTrans::setCmmdtyTypeName()
{
    m_cmmdtyTypeNames.insert(0, QStringLiteral("单一"));
    m_cmmdtyTypeNames.insert(1, QStringLiteral("通码"));
    m_cmmdtyTypeNames.insert(2, QStringLiteral("子码"));
}

// Codes 2 to 5 share one text, so a name cannot be mapped back to a single code.
void commidityCodeNameTrans::setSaleStatusName()
{
    m_saleStatusNames.insert(0, QStringLiteral("设定"));
    m_saleStatusNames.insert(1, QStringLiteral("立即"));
    for (int code = 2; code <= 5; ++code)
        m_saleStatusNames.insert(code, QStringLiteral("放入仓库"));
}

// Code 5 is the value of UnknownUpload::State; the two must stay equal for such products to show
// this text.
void commidityCodeNameTrans::setOpStatusName()
{
    m_opStatusNames.insert(0, QStringLiteral("正常"));
    m_opStatusNames.insert(1, QStringLiteral("修改"));
    m_opStatusNames.insert(2, QStringLiteral("上传失败-参数错误"));
    m_opStatusNames.insert(3, QStringLiteral("上传失败-数据冲突"));
    m_opStatusNames.insert(4, QStringLiteral("上传失败-网络异常"));
    // Sent without an answer: it may have been applied, so it is no failure.
    m_opStatusNames.insert(5, QStringLiteral("上传结果未知"));
}

// The non-const reference means callers must pass an int variable, not a literal.
QString commidityCodeNameTrans::getCmmdtyTypeName(int &code) const
{
    return m_cmmdtyTypeNames.value(code);
}

QString commidityCodeNameTrans::getSaleStatusName(int &code) const
{
    return m_saleStatusNames.value(code);
}

QString commidityCodeNameTrans::getOpStatusName(int &code) const
{
    return m_opStatusNames.value(code);
}
