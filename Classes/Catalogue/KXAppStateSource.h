#pragma once

#include <QString>

// The questions the application-file state rules ask outside the catalogue: login, retail,
// cloud and photo-print lists, registered models, the photo service login, the news offer and
// the photo organiser. The base class answers from the suite's managers; a subclass can stand in
// for them (tests) through setCurrent().
class KXAppStateSource
{
public:
    virtual ~KXAppStateSource() = default;

    static KXAppStateSource &current();
    // nullptr restores the suite's managers; the caller keeps ownership.
    static void setCurrent(KXAppStateSource *source);

    // The login list accepts the model type in the stored region.
    virtual bool isAvailableModelType(const QString &modelType) const;
    // A registered-model record of the device for user registration (function type 5) exists.
    virtual bool hasRegisteredModel(const QString &deviceID) const;
    // The online photo service login is active.
    virtual bool isAcuccessLogin() const;
    // The catalogue offers a news kind.
    virtual bool isDisplayRSS() const;
    // The retail photo list at KXRPFilePath shows the site in the region.
    virtual bool isDisplayRetailPhoto(const QString &residenceID, const QString &areaID) const;
    // The photo organiser is installed.
    virtual bool isMainAppInstalled() const;
    // The cloud service and the photo-print service lists offer the region.
    virtual bool isAvailableRZCO(const QString &residenceID, const QString &areaID) const;
    virtual bool isAvailableKTPrnPlus(const QString &residenceID, const QString &areaID) const;
};
