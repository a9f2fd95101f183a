#pragma once

#include "Calipra/App/AppModel.h"
#include "Calipra/Views/sheet/DropLoader.h"

#include <QPointer>
#include <QQuickItem>

namespace calipra {

// Takes drops of files, folders and image data and hands them to the model. On the whole sheet
// (no slot) a folder starts a folder import, images are auto-sorted, and a drop with neither
// sets the model's alert. On one slot a single image goes into that slot, several are
// auto-sorted and anything else is ignored; a single image on a slot that holds a photo waits
// for the user's answer to replaceRequested. A disabled area takes no drops.
class PhotoDropArea : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(calipra::AppModel* model READ model WRITE setModel NOTIFY modelChanged)
    // The slot's raw value, or empty for the whole sheet.
    Q_PROPERTY(QString slot READ slot WRITE setSlot NOTIFY slotChanged)
    // A drag is hovering over the area.
    Q_PROPERTY(bool containsDrag READ containsDrag NOTIFY containsDragChanged)

public:
    explicit PhotoDropArea(QQuickItem* parent = nullptr);
    ~PhotoDropArea() override;

    [[nodiscard]] AppModel* model() const { return m_model; }
    void setModel(AppModel* model);
    [[nodiscard]] const QString& slot() const { return m_slot; }
    void setSlot(const QString& slot);
    [[nodiscard]] bool containsDrag() const { return m_containsDrag; }

    // The answers to replaceRequested: the dropped image goes into the slot, or is let go.
    Q_INVOKABLE void replacePending();
    Q_INVOKABLE void dropPending();

Q_SIGNALS:
    void modelChanged();
    void slotChanged();
    void containsDragChanged();
    // One image, named by its file, was dropped on the slot while it holds a photo.
    void replaceRequested(const QString& fileName);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void setContainsDrag(bool containsDrag);
    void dropOnSheet(const QMimeData& data);
    void dropOnSlot(const QMimeData& data, ABOSlot slot);

    QPointer<AppModel> m_model;
    QString m_slot;
    bool m_containsDrag = false;
    // The image dropped on a filled slot until the user answers.
    std::optional<DropLoader::Dropped> m_pending;
};

} // namespace calipra
