// Placeholder until the game rules land; remove when src/game has sources.
