// The bottom layer: includes nothing.
