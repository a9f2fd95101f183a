/*
 * Holds what a before-and-after photo view shows and keeps its parts in step. load copies the
 * series, derives the comparable slots and picks the starting one. From there, as after each step,
 * synchroniseStages picks the outermost stages for the shown slot and refreshImages reads their
 * photos. Choosing a stage by hand goes straight to refreshImages, while moving the divider
 * touches no photo.
 */
#include "Calipra/Views/compare/ChairsidePresentation.h"

#include "Calipra/Views/compare/StageComparison.h"

#include <algorithm>
#include <cmath>

namespace calipra {
namespace {

// The corner labels give way when the divider comes this close to their edge.
constexpr double kLabelMargin = 0.12;

// QML passes an empty string for no stage; stageText is the way back.
std::optional<SeriesStage> stageFromText(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional(SeriesStage{text});
}

QString stageText(const std::optional<SeriesStage>& stage)
{
    return stage ? stage->rawValue : QString();
}

} // namespace

ChairsidePresentation::ChairsidePresentation(QObject* parent)
    : QObject(parent)
{
}

void ChairsidePresentation::setModel(AppModel* model)
{
    // Setting the same model again does not read the series anew.
    if (model == m_model)
        return;
    m_model = model;
    Q_EMIT modelChanged();
    load();
}

void ChairsidePresentation::load()
{
    m_series = m_model ? m_model->stages().allSeries() : QList<Series>();
    m_comparableSlots = StageComparison::comparableSlots(m_series);
    // Listeners to this signal can still see the previous slot index, which slot checks against
    // the new list.
    Q_EMIT seriesLoaded();
    const qsizetype smiling = m_comparableSlots.indexOf(ABOSlot::frontalSmiling);
    m_slotIndex = smiling >= 0 ? static_cast<int>(smiling) : 0;
    // The slot's name and stages follow the new series even where the index stays the same.
    Q_EMIT slotIndexChanged();
    synchroniseStages();
}

std::optional<ABOSlot> ChairsidePresentation::slot() const
{
    // The index is 0 even when no slot is comparable, so the upper bound is what yields none for
    // an empty list.
    if (m_slotIndex < 0 || m_slotIndex >= m_comparableSlots.size())
        return std::nullopt;
    return m_comparableSlots.at(m_slotIndex);
}

QString ChairsidePresentation::slotName() const
{
    const std::optional<ABOSlot> shown = slot();
    return shown ? localizedName(*shown) : QString();
}

QList<SeriesStage> ChairsidePresentation::stagesWithPhoto() const
{
    const std::optional<ABOSlot> shown = slot();
    return shown ? StageComparison::stagesWithPhoto(m_series, *shown) : QList<SeriesStage>();
}

void ChairsidePresentation::setBeforeStage(const std::optional<SeriesStage>& stage)
{
    if (stage == m_beforeStage)
        return;
    m_beforeStage = stage;
    Q_EMIT beforeStageChanged();
    refreshImages();
}

void ChairsidePresentation::setAfterStage(const std::optional<SeriesStage>& stage)
{
    if (stage == m_afterStage)
        return;
    m_afterStage = stage;
    Q_EMIT afterStageChanged();
    refreshImages();
}

void ChairsidePresentation::setFraction(double fraction)
{
    // NaN would pass through clamp and, being unequal even to itself, would be stored and
    // signalled on every call.
    if (std::isnan(fraction))
        return;
    fraction = std::clamp(fraction, 0.0, 1.0);
    if (fraction == m_fraction)
        return;
    m_fraction = fraction;
    Q_EMIT fractionChanged();
}

bool ChairsidePresentation::showsBeforeLabel() const
{
    // The before label hides at 0.12 and below, the after label at about 0.88 and above. At 0.9
    // only the before label shows.
    return m_fraction > kLabelMargin;
}

bool ChairsidePresentation::showsAfterLabel() const
{
    return m_fraction < 1 - kLabelMargin;
}

void ChairsidePresentation::step(int direction)
{
    const int count = static_cast<int>(m_comparableSlots.size());
    if (count == 0)
        return;
    // With a single comparable slot the index wraps onto itself and no slot signal goes out, but
    // the divider and stages are still reset. The index has to change before synchroniseStages,
    // which looks up the stages of the shown slot.
    setSlotIndex(StageComparison::steppedIndex(m_slotIndex, direction, count));
    setFraction(0.5);
    synchroniseStages();
}

void ChairsidePresentation::dragDivider(double x, double width)
{
    // setFraction does the limiting, so a pointer dragged outside the area cannot push the divider
    // past its ends.
    setFraction(StageComparison::dividerFraction(x, width));
}

// Signals real changes only. load sets m_slotIndex directly because it must signal even when the
// number stays the same.
void ChairsidePresentation::setSlotIndex(int index)
{
    if (index == m_slotIndex)
        return;
    m_slotIndex = index;
    Q_EMIT slotIndexChanged();
}

void ChairsidePresentation::synchroniseStages()
{
    const QList<SeriesStage> stages = stagesWithPhoto();
    // With photos in three stages the first goes before and the third after; the middle one is
    // left to be chosen by hand. No stages clears both sides.
    const std::optional<SeriesStage> first = stages.isEmpty() ? std::nullopt : std::optional(stages.first());
    const std::optional<SeriesStage> last = stages.isEmpty() ? std::nullopt : std::optional(stages.last());
    // Both stages change before the photos are read, so they are read once.
    const bool beforeChanged = first != m_beforeStage;
    const bool afterChanged = last != m_afterStage;
    m_beforeStage = first;
    m_afterStage = last;
    if (beforeChanged)
        Q_EMIT beforeStageChanged();
    if (afterChanged)
        Q_EMIT afterStageChanged();
    // Runs even when neither stage changed, since a new slot can have the same stages but other
    // photos.
    refreshImages();
}

void ChairsidePresentation::refreshImages()
{
    m_beforeImage = imageAt(m_beforeStage);
    m_afterImage = imageAt(m_afterStage);
    Q_EMIT imagesChanged();
}

QImage ChairsidePresentation::imageAt(const std::optional<SeriesStage>& stage) const
{
    // The model, slot, stage, photo and readable image are each needed; if one is missing the
    // result is a null image.
    const std::optional<ABOSlot> shown = slot();
    if (!m_model || !shown || !stage)
        return {};
    const std::optional<PhotoRecord> photo = StageComparison::photoAt(m_series, *stage, *shown);
    if (!photo)
        return {};
    return m_model->images().displayImage(*photo, false).value_or(QImage());
}

QStringList ChairsidePresentation::qmlComparableSlots() const
{
    QStringList names;
    for (const ABOSlot each : m_comparableSlots)
        names.append(rawValue(each));
    return names;
}

QStringList ChairsidePresentation::qmlStagesWithPhoto() const
{
    QStringList labels;
    for (const SeriesStage& stage : stagesWithPhoto())
        labels.append(stage.rawValue);
    return labels;
}

QString ChairsidePresentation::qmlBeforeStage() const
{
    return stageText(m_beforeStage);
}

void ChairsidePresentation::qmlSetBeforeStage(const QString& stage)
{
    // The label is not checked against stagesWithPhoto; a stage without a photo for the shown slot
    // is accepted and gives a null image.
    setBeforeStage(stageFromText(stage));
}

QString ChairsidePresentation::qmlAfterStage() const
{
    return stageText(m_afterStage);
}

void ChairsidePresentation::qmlSetAfterStage(const QString& stage)
{
    setAfterStage(stageFromText(stage));
}

} // namespace calipra
