#pragma once

#include "engine/base/RefPtr.h"
#include "engine/nodes/Layer.h"

#include <initializer_list>
#include <vector>

namespace engine {

// Holds layers and shows one of them as its only child, the first one to begin with. Switching
// takes the shown layer off the stage (its exit callbacks run and it is cleaned up: its actions
// and scheduled callbacks stop) and puts the chosen one on it (its enter callbacks run). Every
// layer stays alive for as long as the multiplexer.
class LayerMultiplex : public Layer {
public:
    // Null entries are skipped; a list without a layer gives a multiplexer that shows nothing.
    static LayerMultiplex* create(std::initializer_list<Layer*> layers);
    bool initWithLayers(const std::vector<Layer*>& layers);

    // Appends a layer; the first one added is shown.
    void addLayer(Layer* layer);
    // Shows the layer with that index; an index out of range is logged and ignored.
    void switchTo(unsigned index);
    unsigned getEnabledLayerIndex() const { return enabled_; }
    Layer* getEnabledLayer() const;
    size_t getLayerCount() const { return layers_.size(); }
    Layer* getLayer(unsigned index) const;

protected:
    LayerMultiplex() = default;

private:
    std::vector<RefPtr<Layer>> layers_;
    unsigned enabled_ = 0;
};

}  // namespace engine
