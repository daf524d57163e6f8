#pragma once
// The program's widget style: the platform's own, except that it draws the
// overflow arrows of menu bar and toolbars itself. The platform's arrows are
// image files, and reading the first image file makes Qt load every image
// format plugin (and Qt Svg with them) while the window is being built.

#include <QIcon>
#include <QProxyStyle>

namespace orvalo {

class ProgramStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

// The arrows ("»") for a bar of the orientation, in the colour, at 100 % and 200 %.
QIcon OverflowArrowIcon(Qt::Orientation orientation, const QColor& colour);

// Makes ProgramStyle the application's style; needs the application object.
void InstallProgramStyle();

}  // namespace orvalo
