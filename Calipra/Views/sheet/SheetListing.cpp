#include "Calipra/Views/sheet/SheetListing.h"

#include "Calipra/App/RecordVariants.h"
#include "Calipra/Views/controls/ModelSwitch.h"

namespace calipra {
namespace {

QVariantMap slotEntry(ABOSlot slot)
{
    return QVariantMap{{QStringLiteral("slot"), rawValue(slot)},
                       {QStringLiteral("name"), localizedName(slot)},
                       {QStringLiteral("extraoral"), region(slot) == ABORegion::extraoral}};
}

QString regionTitle(ABORegion region)
{
    switch (region) {
    case ABORegion::extraoral:
        return SheetListing::tr("Extraoral");
    case ABORegion::intraoral:
        return SheetListing::tr("Intraoral");
    case ABORegion::radiograph:
        return SheetListing::tr("X-Ray");
    }
    return {};
}

} // namespace

SheetListing::SheetListing(QObject* parent)
    : QObject(parent)
{
}

void SheetListing::setModel(AppModel* model)
{
    if (!switchModel(m_model, model, *this))
        return;
    if (m_model) {
        connect(m_model, &AppModel::seriesChanged, this, &SheetListing::recordsChanged);
        connect(m_model, &AppModel::extraoralRatioChanged, this, &SheetListing::ratiosChanged);
        connect(m_model, &AppModel::intraoralRatioChanged, this, &SheetListing::ratiosChanged);
    }
    Q_EMIT modelChanged();
    Q_EMIT recordsChanged();
    Q_EMIT ratiosChanged();
}

QVariantList SheetListing::sections()
{
    QVariantList result;
    for (const ABORegion shown : {ABORegion::extraoral, ABORegion::intraoral, ABORegion::radiograph}) {
        QVariantList slotEntries;
        for (const ABOSlot slot : ABOSlots::allCases()) {
            if (region(slot) == shown)
                slotEntries.append(slotEntry(slot));
        }
        result.append(
            QVariantMap{{QStringLiteral("title"), regionTitle(shown)}, {QStringLiteral("slots"), slotEntries}});
    }
    return result;
}

QVariantList SheetListing::photoSlots()
{
    QVariantList result;
    for (const ABOSlot slot : ABOSlots::photoSlots())
        result.append(slotEntry(slot));
    return result;
}

QVariantMap SheetListing::records() const
{
    QVariantMap result;
    if (!m_model || !m_model->series())
        return result;
    for (const ABOSlot slot : ABOSlots::allCases()) {
        if (const std::optional<PhotoRecord> photo = m_model->series()->photo(slot))
            result.insert(rawValue(slot), RecordVariants::photos({*photo}).constFirst());
    }
    return result;
}

QVariantMap SheetListing::ratios() const
{
    QVariantMap result;
    for (const ABOSlot slot : ABOSlots::allCases())
        result.insert(rawValue(slot), m_model ? m_model->ratio(slot) : aspectRatio(slot));
    return result;
}

} // namespace calipra
