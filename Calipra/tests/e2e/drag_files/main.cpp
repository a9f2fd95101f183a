// A drag source for the end-to-end tests, standing in for a file manager: a small window at the
// place given that, when pressed, drags the files given as file URLs over the X drag-and-drop
// protocol, as a file manager does. Prints "ready" once the window is on screen, then "dropped"
// when a window accepted the drop or "refused" when none did, and stays until it is ended: the
// window reads the dropped data from it after the drop. Exits 2 on bad arguments.
//
//     calipra_drag_files X Y FILE...

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <cstdio>

namespace {

class DragSource : public QWidget {
public:
    explicit DragSource(QList<QUrl> files)
        : m_files(std::move(files))
    {
        setWindowTitle(QStringLiteral("drag source"));
        setStyleSheet(QStringLiteral("background: #3b82f6"));
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        // After the window is mapped, so that a press on its place reaches it.
        QTimer::singleShot(200, this, [] {
            std::puts("ready");
            std::fflush(stdout);
        });
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        auto* files = new QMimeData;
        files->setUrls(m_files);
        auto* drag = new QDrag(this);
        drag->setMimeData(files);
        const bool accepted = drag->exec(Qt::CopyAction) == Qt::CopyAction;
        std::puts(accepted ? "dropped" : "refused");
        std::fflush(stdout);
    }

private:
    QList<QUrl> m_files;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    bool xOk = false;
    bool yOk = false;
    if (arguments.size() < 4)
        return 2;
    const int x = arguments[1].toInt(&xOk);
    const int y = arguments[2].toInt(&yOk);
    if (!xOk || !yOk)
        return 2;
    QList<QUrl> files;
    for (const QString& file : arguments.mid(3))
        files.append(QUrl::fromLocalFile(file));
    DragSource source(files);
    source.setGeometry(x, y, 120, 80);
    source.show();
    return QApplication::exec();
}
