#version 330

// Draws a coloured outline around the opaque parts of a texture.
in vec2 fragTexCoord;
in vec4 fragColor;

uniform sampler2D tex;
uniform vec2 u_tex_size;
uniform float u_outline_size;
uniform vec4 u_outline_color;

out vec4 finalColor;

void main() {
    vec4 texel = texture(tex, fragTexCoord);
    vec2 s = vec2(u_outline_size / u_tex_size.x, u_outline_size / u_tex_size.y);
    float sum = texture(tex, fragTexCoord + vec2(s.x, s.y)).a;
    sum += texture(tex, fragTexCoord + vec2(s.x, -s.y)).a;
    sum += texture(tex, fragTexCoord + vec2(-s.x, s.y)).a;
    sum += texture(tex, fragTexCoord + vec2(-s.x, -s.y)).a;
    vec4 colour = mix(vec4(0.0), u_outline_color, min(sum, 1.0));
    finalColor = mix(colour, texel, texel.a);
}
