// Registers every game component type with the content registry.
