#include "CommodityMediaPickers.h"

#include "CommodityChoosePhoto.h"
#include "CommodityChooseVideo.h"
#include "EditorResources.h"
#include "widgets/BasicWindow.h"
#include "widgets/controls/QNetWorkLabel.h"

namespace {
// Each picker is built without parent, run modally and deleted afterwards.
template<typename Picker, typename Read>
QNetWorkLabel::Choice runPicker(const QString &name, Read read)
{
    EditorResources::ensureLoaded();
    QNetWorkLabel::Choice choice;
    const int result
        = BasicWindow::execAndRead(new Picker(name, nullptr), 0, [&](Picker *picker, int answer) {
              if (answer == 1)
                  read(picker, choice);
          });
    choice.accepted = result == 1;
    return choice;
}
} // namespace

void CommodityMediaPickers::install()
{
    QNetWorkLabel::setChooser([](bool video) {
        if (video)
            return runPicker<CommodityChooseVideo>(
                QStringLiteral("CommodityChooseVideo"),
                [](CommodityChooseVideo *picker, QNetWorkLabel::Choice &choice) {
                    choice.url = picker->getVideoURL();
                    choice.code = picker->getVideoCode();
                });
        return runPicker<CommodityChoosePhoto>(
            QStringLiteral("CommodityChoosePhoto"),
            [](CommodityChoosePhoto *picker, QNetWorkLabel::Choice &choice) {
                choice.url = picker->getPhotoUrl();
            });
    });
}
