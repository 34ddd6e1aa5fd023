#ifndef MEDIASPACEROUTES_H
#define MEDIASPACEROUTES_H

#include <QJsonArray>
#include <QString>

class FakeMarket;

// The shop's picture space (totals, categories, pages), video space (categories, counts, lists)
// and the coupon and seller-recommendation templates of the mobile description.
class MediaSpaceRoutes
{
public:
    explicit MediaSpaceRoutes(FakeMarket &market);

    void install();

    static const QString picFilesPath;
    static const QString classifyPath;
    static const QString videoCategoryPath;
    static const QString videoInfoPath;
    static const QString couponPath;
    static const QString recommendPath;

    static constexpr int pictureCount = 45; // 25 in "C01", 20 in "C02"
    // Pictures "图片01" … "图片45"; the file name of picture n.
    static QString pictureName(int n);
    // Videos: V01..V06, "V05" not of status "4"; categories VC1 (V01-V03) and VC2 (V04-V06).
    static QJsonArray videos(const FakeMarket &market);

private:
    FakeMarket &m_market;
};

#endif // MEDIASPACEROUTES_H
