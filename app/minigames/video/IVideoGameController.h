/*
 * Pure interface that gives the views the episode list, settings and blueprints, and takes back
 * what has to be kept: quality, watched episodes, the last index and the saved playing times. It
 * holds no state of its own.
 */
#pragma once
// The one way the video theater's views reach the game (VideoGameController).

#include <memory>
#include <string>
#include <vector>

#include "app/minigames/video/VideoData.h"
#include "platform/runtime/Event.h"

namespace Platform {
class SceneNode;
class Sprite;
class Transform;
}  // namespace Platform

namespace Parlorama {

class VideoController;
class VideoViewController;

class IVideoGameController {
public:
    virtual ~IVideoGameController() = default;

    // Each change of the video server's reachability.
    virtual Platform::Event<bool>& OnConnectionAvailableChanged() = 0;
    virtual std::shared_ptr<::Parlorama::VideoViewController> WindowController() const = 0;
    // The type is written with its full namespace because the method has the same name and would
    // hide it inside this class.
    virtual std::shared_ptr<::Parlorama::VideoController> VideoController() const = 0;
    virtual std::string MiniGame() const = 0;
    virtual std::vector<VideoData*> Videos() const = 0;
    virtual Platform::Sprite* Background() const = 0;
    virtual std::string TitleLocalizationKey() const = 0;
    virtual std::string DescriptionLocalizationKey() const = 0;
    // A position in the list, not an episode id: the carousel compares it with the button's index.
    virtual int LastShownVideoIndex() const = 0;
    virtual ::Parlorama::VideoQuality VideoQuality() const = 0;
    virtual bool IsSoundEnabled() const = 0;
    virtual Platform::Transform* VideoTransform() const = 0;
    virtual Platform::SceneNode* SelectionBlueprint() const = 0;
    virtual Platform::SceneNode* TheaterBlueprint() const = 0;
    virtual std::string ServerUrl() const = 0;
    virtual int MinStartSeconds() const = 0;
    virtual int MinEndSeconds() const = 0;

    virtual void SaveVideoQuality(::Parlorama::VideoQuality quality) = 0;
    virtual void SaveShownVideo(int episode) = 0;
    virtual void SaveLastShownVideoIndex(int index) = 0;
    virtual void ExitButtonClicked() = 0;
    // Asked with the episode's Id, unlike LastShownVideoIndex.
    virtual bool VideoIsShown(int episode) const = 0;
    // Read as a float, though SaveVideoTime stores whole seconds.
    virtual float GetSavedVideoTime(int id) const = 0;
    virtual void SaveVideoTime(int id, int seconds) = 0;
    virtual void RemoveSavedVideoTime(int id) = 0;
};

}  // namespace Parlorama
