// The game library; its rooms arrive with their issues.
