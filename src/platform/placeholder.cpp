// Placeholder until the platform layer lands; remove when src/platform has sources.
