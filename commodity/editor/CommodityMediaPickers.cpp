#include "CommodityMediaPickers.h"

#include "CommodityChoosePhoto.h"
#include "CommodityChooseVideo.h"
#include "EditorResources.h"
#include "widgets/controls/QNetWorkLabel.h"

#include <QPointer>

namespace {
// Each picker is built without parent, run modally and deleted afterwards.
template<typename Picker, typename Read>
QNetWorkLabel::Choice runPicker(const QString &name, Read read)
{
    EditorResources::ensureLoaded();
    QPointer<Picker> picker = new Picker(name, nullptr);
    // A picker deletes itself on close; keep it until its answer has been read.
    picker->setAttribute(Qt::WA_DeleteOnClose, false);
    QNetWorkLabel::Choice choice;
    choice.accepted = picker->exec() == 1;
    if (picker) {
        if (choice.accepted)
            read(picker.data(), choice);
        delete picker.data();
    }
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
