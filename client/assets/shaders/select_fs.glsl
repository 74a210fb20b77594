#version 330

// Brightens what is drawn (the thing under the mouse).
in vec2 fragTexCoord;
in vec4 fragColor;

uniform sampler2D tex;

out vec4 finalColor;

void main() {
    finalColor = texture(tex, fragTexCoord) * 1.15;
}
