/*
 * Wraps a looped picture in start and stop calls; the label owns the movie.
 */
#include "CircleProgressLabel.h"

#include "widgets/WidgetResources.h"

#include <QMovie>

CircleProgressLabel::CircleProgressLabel(QWidget *parent)
    : QLabel(parent)
{
    WidgetResources::ensureLoaded();
    m_movie = new QMovie(
        QStringLiteral(":/Resource/CommodityManagerWindow/progress.gif"), QByteArray(), this);
    setMovie(m_movie);
    m_movie->stop();
}

void CircleProgressLabel::startProgress()
{
    m_movie->start();
}

void CircleProgressLabel::stopProgress()
{
    // Leaves a paused state first; stop() then makes the next start begin at the first frame.
    m_movie->setPaused(false);
    m_movie->stop();
}
