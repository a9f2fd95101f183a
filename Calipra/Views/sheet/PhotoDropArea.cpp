/*
 * Turns drag and drop events into imports. An accepted drop goes either to the whole sheet or to
 * one slot, DropLoader resolves its contents, and the model's import controller takes the result.
 * A single image for a filled slot is parked in m_pending until replacePending or dropPending
 * answers. Each path that finishes with a drop also removes the temporary files written for it, so
 * a new path has to do the same.
 */
#include "Calipra/Views/sheet/PhotoDropArea.h"

#include <QDropEvent>
#include <QFile>
#include <QMimeData>

#include <utility>

namespace calipra {
namespace {

// Image data written for a drop is only the vehicle of an import: the library holds the copy.
void removeWrittenFiles(const DropLoader::Dropped& dropped)
{
    // Only the written files are walked; files the user dragged in from disk are left alone.
    for (const QUrl& file : dropped.writtenFiles)
        QFile::remove(file.toLocalFile());
}

} // namespace

PhotoDropArea::PhotoDropArea(QQuickItem* parent)
    : QQuickItem(parent)
{
    // Qt Quick delivers drag and drop events only to items with this flag.
    setFlag(ItemAcceptsDrops, true);
}

PhotoDropArea::~PhotoDropArea()
{
    // An image still waiting for an answer may own a temporary file that nothing else would
    // delete.
    dropPending();
}

void PhotoDropArea::setModel(AppModel* model)
{
    if (m_model == model)
        return;
    m_model = model;
    Q_EMIT modelChanged();
}

void PhotoDropArea::setSlot(const QString& slot)
{
    if (m_slot == slot)
        return;
    m_slot = slot;
    Q_EMIT slotChanged();
}

void PhotoDropArea::setContainsDrag(bool containsDrag)
{
    if (m_containsDrag == containsDrag)
        return;
    m_containsDrag = containsDrag;
    Q_EMIT containsDragChanged();
}

void PhotoDropArea::dragEnterEvent(QDragEnterEvent* event)
{
    if (!m_model || !isEnabled()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    setContainsDrag(true);
}

void PhotoDropArea::dragMoveEvent(QDragMoveEvent* event)
{
    event->acceptProposedAction();
}

void PhotoDropArea::dragLeaveEvent(QDragLeaveEvent* /*event*/)
{
    setContainsDrag(false);
}

void PhotoDropArea::dropEvent(QDropEvent* event)
{
    // A drop ends the drag without a leave event, so the hover state is cleared here, ahead of the
    // early return.
    setContainsDrag(false);
    if (!m_model || !isEnabled() || event->mimeData() == nullptr) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    if (m_slot.isEmpty())
        dropOnSheet(*event->mimeData());
    else if (const std::optional<ABOSlot> slot = ABOSlots::fromRawValue(m_slot))
        dropOnSlot(*event->mimeData(), *slot);
}

void PhotoDropArea::dropOnSheet(const QMimeData& data)
{
    const DropLoader::Dropped dropped = DropLoader::classify(data);
    // Folders win over images, and only the first folder is imported: a folder dropped together
    // with three pictures starts just the folder import.
    if (!dropped.folders.isEmpty())
        m_model->imports().bulkImport(dropped.folders.constFirst());
    else if (!dropped.images.isEmpty())
        m_model->imports().autoSort(dropped.images);
    else
        m_model->setAlert(tr("Couldn't read the dropped items (%1). They don't seem to be image files.")
                              .arg(DropLoader::itemCount(data)));
    // Has to follow the import calls, which are handed the path of the written file.
    removeWrittenFiles(dropped);
}

void PhotoDropArea::dropOnSlot(const QMimeData& data, ABOSlot slot)
{
    const DropLoader::Dropped dropped = DropLoader::urls(data);
    if (dropped.images.size() == 1 && m_model->session().series() && m_model->session().series()->photo(slot)) {
        // A second drop before the answer replaces the first, whose temporary file must go before
        // m_pending is overwritten.
        dropPending();
        m_pending = dropped;
        // Emitted once m_pending is set, because a handler may answer within the signal. The
        // return then skips the clean-up, as the file has to last until the answer.
        Q_EMIT replaceRequested(dropped.images.constFirst().fileName());
        return;
    }
    // The model shows what went wrong; a drop has nothing more to do about it.
    if (dropped.images.size() == 1)
        static_cast<void>(m_model->imports().importImage(dropped.images.constFirst().toLocalFile(), slot));
    else if (dropped.images.size() > 1)
        m_model->imports().autoSort(dropped.images);
    removeWrittenFiles(dropped);
}

void PhotoDropArea::replacePending()
{
    if (!m_pending)
        return;
    // Emptying m_pending first makes a repeated answer do nothing. The parked drop holds exactly
    // one image, so constFirst below has an element to return.
    const DropLoader::Dropped dropped = *std::exchange(m_pending, std::nullopt);
    const std::optional<ABOSlot> slot = ABOSlots::fromRawValue(m_slot);
    if (m_model && slot)
        static_cast<void>(m_model->imports().importImage(dropped.images.constFirst().toLocalFile(), *slot));
    // Runs whether or not the import could be started, since the parked drop is gone from
    // m_pending by now.
    removeWrittenFiles(dropped);
}

void PhotoDropArea::dropPending()
{
    if (m_pending)
        removeWrittenFiles(*std::exchange(m_pending, std::nullopt));
}

} // namespace calipra
