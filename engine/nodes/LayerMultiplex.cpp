/*
 * Holds several layers but has only the enabled one as a child. The list keeps references to the
 * others, so a layer that was switched away from can be shown again.
 */
#include "engine/nodes/LayerMultiplex.h"

#include "engine/base/Log.h"

namespace engine {

LayerMultiplex* LayerMultiplex::create(std::initializer_list<Layer*> layers)
{
    auto* multiplex = new LayerMultiplex();
    return createAutoreleased(multiplex, multiplex->initWithLayers(layers));
}

bool LayerMultiplex::initWithLayers(const std::vector<Layer*>& layers)
{
    if (!Layer::init())
        return false;
    for (Layer* layer : layers)
        addLayer(layer);
    return true;
}

void LayerMultiplex::addLayer(Layer* layer)
{
    if (!layer) {
        log("LayerMultiplex: ignoring a null layer");
        return;
    }
    layers_.emplace_back(layer);
    // Only the first layer goes on stage at once; later ones wait for switchTo.
    if (layers_.size() == 1)
        addChild(layer);
}

Layer* LayerMultiplex::getLayer(unsigned index) const
{
    return index < layers_.size() ? layers_[index].get() : nullptr;
}

Layer* LayerMultiplex::getEnabledLayer() const
{
    return getLayer(enabled_);
}

void LayerMultiplex::switchTo(unsigned index)
{
    // With no layers every index is refused here, so the lookup of the leaving layer never reads
    // an empty list.
    if (index >= layers_.size()) {
        log("LayerMultiplex: no layer %u to switch to (%zu layers)", index, layers_.size());
        return;
    }
    // The switch often runs from an action of the layer that leaves; keep it alive meanwhile.
    RefPtr<Layer> leaving = layers_[enabled_];
    // Switching to the layer already shown also removes it with cleanup and adds it again.
    removeChild(leaving.get(), true);
    enabled_ = index;
    addChild(layers_[index].get());
}

}  // namespace engine
