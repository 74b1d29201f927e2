// Not a layer: what the layers must not use.
