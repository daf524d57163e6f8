// The sound module: plays sound files with Qt Multimedia. It is built apart
// from the program and loaded on the first sound, so the program itself
// neither links Qt Multimedia nor its audio libraries.

#include <QSoundEffect>
#include <QString>
#include <QUrl>

extern "C" __attribute__((visibility("default"))) void orvalo2_play_sound(const char* path) {
    // One effect for the whole run: it has to outlive the window that started it.
    static QSoundEffect* effect = new QSoundEffect();
    effect->setSource(QUrl::fromLocalFile(QString::fromUtf8(path)));
    effect->play();
}
