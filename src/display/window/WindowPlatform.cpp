// Placeholder until the window platform is written.
