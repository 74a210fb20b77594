#version 330

// Tinted greyscale with the usual luma weights.
in vec2 fragTexCoord;
in vec4 fragColor;

uniform sampler2D tex;

out vec4 finalColor;

void main() {
    vec4 c = texture(tex, fragTexCoord) * fragColor;
    float g = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    finalColor = vec4(g, g, g, c.a);
}
