/*
 * Keeps a table from skin code to the paths of three chooser pictures, filled once in the
 * constructor and only read afterwards.
 */
#include "localSkinManage.h"

localSkinManage::localSkinManage()
{
    initSkin();
}

void localSkinManage::initSkin()
{
    // Builds the three paths from one picture name: blue gives
    // :/Resource/NewFrameImg/skin/blue_normal.png and the matching _hover and _selected files.
    const auto row = [](const QString &picture) {
        const QString base = QStringLiteral(":/Resource/NewFrameImg/skin/") + picture;
        return localSkinStr {base + QStringLiteral("_normal.png"),
                             base + QStringLiteral("_hover.png"),
                             base + QStringLiteral("_selected.png")};
    };
    m_skins.insert(QStringLiteral("blue"), row(QStringLiteral("blue")));
    m_skins.insert(QStringLiteral("green"), row(QStringLiteral("green")));
    m_skins.insert(QStringLiteral("orange"), row(QStringLiteral("orange")));
    // The violet skin's pictures carry the name "purple".
    m_skins.insert(QStringLiteral("violet"), row(QStringLiteral("purple")));
}

bool localSkinManage::containCode(const QString &code) const
{
    return m_skins.contains(code);
}

localSkinStr localSkinManage::getSkinItem(const QString &code) const
{
    return m_skins.value(code);
}
